#include "Form1.h"

#include "Fonts.h"
#include "Layout.h"
#include "WheelDrawing.h"
#include "WheelPicture.h"

#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <limits>

namespace corvanel::ui {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The separators of the user's regional settings, read once when the window is made.
NumberLocale SystemNumberLocale() {
    const QLocale system = QLocale::system();
    return {system.decimalPoint().toStdString(), system.groupSeparator().toStdString(),
            system.currencySymbol(QLocale::CurrencySymbol).toStdString()};
}

template <typename Widget> Widget* Place(Widget* widget, std::string_view name, const Twips& at) {
    widget->setObjectName(FromUtf8(name));
    widget->setGeometry(ToPixels(at));
    return widget;
}

// A text box with a plain one-pixel outline, in the highlight colour while it has focus. The
// style's own rounded and shaded frame, drawn 68 times, would be the costliest part of the
// window's first paint; the outline also leaves the text more room in the low boxes.
class TextBox : public QLineEdit {
public:
    explicit TextBox(QWidget* parent) : QLineEdit(parent) {
        setFrame(false);
        setTextMargins(2, 0, 2, 0);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        QPainter painter(this);
        const QPalette& colours = palette();
        painter.setPen(hasFocus() ? colours.color(QPalette::Highlight)
                                  : colours.color(QPalette::Dark));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

QLineEdit* MakeBox(QWidget* parent, int number, const Twips& at, const QString& accessibleName,
                   const QString& toolTip) {
    auto* box = Place(new TextBox(parent), BoxName(number), at);
    box->setMaxLength(std::numeric_limits<int>::max()); // no length limit
    box->setAccessibleName(accessibleName);
    box->setToolTip(toolTip);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const ControlPlace& control) {
    auto* button =
        Place(new QPushButton(FromUtf8(control.text), parent), control.name, control.place);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// A label with a fixed place whose text always shows whole. The CJK sans faces carry a tall line
// gap above their glyphs, which would push the text of the labels at the window's bottom edge out
// of sight; so the glyphs are drawn from the label's top edge, as the traditional Chinese faces
// draw them, and text too large for the part of the label inside the window is drawn smaller.
// It is scaled as it is painted rather than set in a smaller font, which would cost loading the
// face again at another size. Chinese and Latin letters need no shaping, so the glyphs are taken
// straight from the face and kept for painting; should the face lack one, the text is drawn the
// ordinary way, with the system's fallback faces.
class FixedLabel : public QLabel {
public:
    FixedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    void FitInto(const QRect& visible) {
        PlainText laid = LayOutPlainText(QRawFont::fromFont(font()), text());
        if (laid.glyphs.isEmpty()) {
            const QFontMetricsF metrics(font());
            laid.advance = metrics.horizontalAdvance(text());
            laid.ink = metrics.tightBoundingRect(text());
        }
        glyphs_ = laid.glyphs;
        ink_ = laid.ink;
        scale_ = std::min({1.0, visible.width() / laid.advance, visible.height() / ink_.height()});
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.scale(scale_, scale_);
        const QPointF origin(0, -ink_.top());
        if (glyphs_.isEmpty())
            painter.drawText(origin, text());
        else
            painter.drawGlyphRun(origin, glyphs_);
    }

private:
    QGlyphRun glyphs_;
    QRectF ink_; // relative to the start of the baseline
    qreal scale_ = 1;
};

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), locale_(SystemNumberLocale()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    setWindowIcon(WheelIcon());
    setFixedSize(ToPixels(ClientArea).size());
    setFont(DefaultUiFont());

    // Stacked from the bottom up in the order made: the picture and the labels first, so that
    // every box and button lies over them.
    Place(new WheelPicture(this), Image1.name, Image1.place);
    for (const ControlPlace* control : Labels) {
        auto* label =
            Place(new FixedLabel(FromUtf8(control->text), this), control->name, control->place);
        if (control->font == ControlFont::Title)
            label->setFont(TitleFont());
        else if (control->font == ControlFont::Signature)
            label->setFont(SignatureFont());
        label->FitInto(label->geometry().intersected(rect()));
    }

    // Made in tab order: Text1, Text2, 计算, Text3 ... Text68, 退出.
    boxes_[InputXBox] = MakeBox(this, InputXBox, Text1.place, QStringLiteral("X"), {});
    boxes_[InputYBox] = MakeBox(this, InputYBox, Text2.place, QStringLiteral("Y"), {});
    QPushButton* command1 = MakeButton(this, Command1);
    for (const WheelDivision& d : WheelDivisions) {
        const QString degrees = FromUtf8(PositionText(d.position)) + QStringLiteral("°");
        const QString label = FromUtf8(MarkLabel(d));
        boxes_[static_cast<std::size_t>(d.xBox)] =
            MakeBox(this, d.xBox, OutputBoxPlace(d.xBox), QStringLiteral("X ") + degrees, label);
        boxes_[static_cast<std::size_t>(d.yBox)] =
            MakeBox(this, d.yBox, OutputBoxPlace(d.yBox), QStringLiteral("Y ") + degrees, label);
    }
    QPushButton* command2 = MakeButton(this, Command2);

    connect(command1, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(command2, &QPushButton::clicked, this, &Form1::Command2Click);

    boxes_[InputXBox]->setFocus();
}

QLineEdit* Form1::Box(int number) const {
    return number >= 1 && number <= BoxCount ? boxes_.at(static_cast<std::size_t>(number))
                                             : nullptr;
}

std::string Form1::GetBoxText(std::string_view box) {
    const QLineEdit* edit = Box(BoxNumber(box));
    return edit ? edit->text().toStdString() : std::string();
}

void Form1::SetBoxText(std::string_view box, std::string_view text) {
    if (QLineEdit* edit = Box(BoxNumber(box)))
        edit->setText(FromUtf8(text));
}

void Form1::ShowMessage(std::string_view text) {
    QMessageBox box(this);
    box.setWindowTitle(QString::fromUtf8(ApplicationTitle));
    box.setFont(font());
    box.setIcon(QMessageBox::NoIcon);
    box.setTextFormat(Qt::PlainText);
    box.setText(FromUtf8(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.button(QMessageBox::Ok)->setIcon(QIcon()); // some styles put an icon on the button
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void Form1::Command1Click() {
    CalculateCommand(*this, locale_);
}

void Form1::Command2Click() {
    close();
}

} // namespace corvanel::ui
