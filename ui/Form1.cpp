#include "Form1.h"

#include "EnvironmentLocale.h"
#include "Fonts.h"
#include "HistoryWindow.h"
#include "Layout.h"
#include "MessageBox.h"
#include "RingExport.h"
#include "TextBox.h"
#include "WheelDrawing.h"
#include "WheelPicture.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <utility>

namespace corvanel::ui {

namespace {

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget> Widget* Place(Widget* widget, std::string_view name, const Twips& at) {
    widget->setObjectName(FromUtf8(name));
    widget->setGeometry(ToPixels(at));
    return widget;
}

// Where later boxes lie over a box, or the window's edge cuts it, the covered strip along that
// side is out of sight: what is left is the part the box's text must keep to. The overlaps of
// this window are strips along one side, or corners, whose whole strip is then taken as covered.
QRect VisiblePart(const QRect& box, const QList<QRect>& above, const QRect& window) {
    QRect visible = box.intersected(window);
    for (const QRect& other : above) {
        const QRect covered = visible.intersected(other);
        if (covered.isEmpty())
            continue;
        if (covered.height() < covered.width()) {
            if (covered.top() == visible.top())
                visible.setTop(covered.bottom() + 1);
            else
                visible.setBottom(covered.top() - 1);
        } else if (covered.left() == visible.left()) {
            visible.setLeft(covered.right() + 1);
        } else {
            visible.setRight(covered.left() - 1);
        }
    }
    return visible.translated(-box.topLeft());
}

// The part of a box left in sight by the boxes made after it, which lie above it.
QRect VisiblePartOf(int number, const QRect& window) {
    QList<QRect> above;
    for (int later = number + 1; later <= BoxCount; ++later)
        above << ToPixels(BoxPlace(later));
    return VisiblePart(ToPixels(BoxPlace(number)), above, window);
}

// Box Text<number> at its place in the window, its text kept to the part left in sight.
TextBox* MakeBox(QWidget* window, int number, const QString& accessibleName) {
    auto* box = Place(new TextBox(window), BoxName(number), BoxPlace(number));
    box->setAccessibleName(accessibleName);
    box->SetVisiblePart(VisiblePartOf(number, window->rect()));
    return box;
}

// A push button that Enter and Return press while it has focus, as the platform's buttons do.
// It is never the window's default button: Enter in a text box presses nothing.
// Its caption is drawn from the face's glyphs, where the style would lay it out and shape it:
// Chinese needs no shaping, and the first text shaped in the face costs reading its shaping
// tables, a large part of start-up, for two words. Should the face lack a glyph, the style draws
// the caption.
class Button : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

    void paintEvent(QPaintEvent* event) override {
        if (laidText_ != text() || laidFont_ != font()) {
            laid_ = LayOutPlainText(RawFontOf(font()), text());
            laidText_ = text();
            laidFont_ = font();
        }
        if (laid_.glyphs.isEmpty() || !icon().isNull()) {
            QPushButton::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        painter.drawControl(QStyle::CE_PushButton, WithoutText(option));
        painter.setPen(option.palette.color(QPalette::ButtonText)); // in the state's colours
        painter.drawGlyphRun(CaptionStart(option), laid_.glyphs);
    }

private:
    static QStyleOptionButton WithoutText(QStyleOptionButton option) {
        option.text.clear();
        return option;
    }

    // Where the style puts the caption's baseline: its line centred in the button's contents.
    QPointF CaptionStart(const QStyleOptionButton& option) const {
        const QRect contents =
            style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        const QFontMetricsF metrics(font());
        const double lineHeight = metrics.ascent() + metrics.descent();
        return {contents.x() + (contents.width() - laid_.advance) / 2,
                contents.y() + (contents.height() - lineHeight) / 2 + metrics.ascent()};
    }

    PlainText laid_;
    QString laidText_;
    QFont laidFont_;
};

QPushButton* MakeButton(QWidget* parent, const ControlPlace& control) {
    auto* button = Place(new Button(FromUtf8(control.text), parent), control.name, control.place);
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
        PlainText laid = LayOutPlainText(RawFontOf(font()), text());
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

// Stands in for the output boxes in the window's first frame, painting them as they look empty
// and without focus, box over box as they are stacked, and once it has, calls for the rest of
// the start-up: making 66 text boxes costs about 8 % of the whole start-up, and they are not
// needed to show the window. The boxes take its place in the stacking order, and it goes.
class EmptyBoxes : public QWidget {
public:
    EmptyBoxes(QWidget* window, std::function<void()> afterFirstFrame)
        : QWidget(window), afterFirstFrame_(std::move(afterFirstFrame)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int n = InputYBox + 1; n <= BoxCount; ++n)
            TextBox::PaintEmpty(painter, ToPixels(BoxPlace(n)), palette());
        // After the frame this paint belongs to, before anything the user does is handled.
        if (!asked_)
            QTimer::singleShot(0, parentWidget(), afterFirstFrame_);
        asked_ = true;
    }

private:
    std::function<void()> afterFirstFrame_;
    bool asked_ = false;
};

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), locale_(ReadEnvironmentLocale().numbers) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    setFixedSize(ToPixels(ClientArea).size());
    setFont(DefaultUiFont());

    // Stacked from the bottom up in the order made: the picture and the labels first, so that
    // every box and button lies over them.
    wheel_ = Place(new WheelPicture(this), Image1.name, Image1.place);
    for (const ControlPlace* control : Labels) {
        auto* label =
            Place(new FixedLabel(FromUtf8(control->text), this), control->name, control->place);
        if (control->font == ControlFont::Title)
            label->setFont(TitleFont());
        else if (control->font == ControlFont::Signature)
            label->setFont(SignatureFont());
        label->FitInto(label->geometry().intersected(rect()));
    }

    // Made in tab order: Text1, Text2, 计算, Text3 ... Text68, 退出; the output boxes, which
    // boxes made later lie above, right after the first frame, which paints them empty.
    boxes_[InputXBox] = MakeBox(this, InputXBox, QStringLiteral("X"));
    boxes_[InputYBox] = MakeBox(this, InputYBox, QStringLiteral("Y"));
    command1_ = MakeButton(this, Command1);
    emptyBoxes_ = new EmptyBoxes(this, [this] { FinishStartUp(); });
    QPushButton* command2 = MakeButton(this, Command2);

    connect(command1_, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(command2, &QPushButton::clicked, this, &Form1::Command2Click);

    boxes_[InputXBox]->setFocus();
}

Form1::~Form1() {
    for (TextBox* box : boxes_)
        if (box)
            box->WhenAttended({});
}

void Form1::FinishStartUp() {
    MakeOutputBoxes();
    setWindowIcon(WheelIcon());
}

void Form1::MakeOutputBoxes() {
    if (!emptyBoxes_)
        return;
    QWidget* previous = command1_;
    for (const WheelDivision& d : WheelDivisions) {
        const QString degrees = FromUtf8(PositionText(d.position)) + QStringLiteral("°");
        const QString label = FromUtf8(MarkLabel(d));
        for (const auto& [number, axis] : {std::pair{d.xBox, 'X'}, std::pair{d.yBox, 'Y'}}) {
            const QString side = QString(QLatin1Char(axis));
            TextBox* box = MakeBox(this, number, side + QLatin1Char(' ') + degrees);
            box->SetLabel(side + QStringLiteral(" · ") + label);
            box->WhenAttended([this, box](bool) { Attended(box); });
            box->stackUnder(emptyBoxes_);
            setTabOrder(previous, box);
            previous = box;
            box->show();
            boxes_[static_cast<std::size_t>(number)] = box;
        }
    }
    emptyBoxes_->hide();
    emptyBoxes_->deleteLater();
    emptyBoxes_ = nullptr;
}

QLineEdit* Form1::Box(int number) const {
    return number >= 1 && number <= BoxCount ? MadeBox(number) : nullptr;
}

TextBox* Form1::MadeBox(int number) const {
    // Seen from outside, every box is there from the start: one asked for before the first
    // frame is over has them all made at once.
    if (emptyBoxes_)
        const_cast<Form1*>(this)->MakeOutputBoxes();
    return boxes_.at(static_cast<std::size_t>(number));
}

std::string Form1::GetBoxText(std::string_view box) {
    const QLineEdit* edit = Box(BoxNumber(box));
    return edit ? edit->text().toStdString() : std::string();
}

void Form1::SetBoxText(std::string_view box, std::string_view text) {
    if (const int number = BoxNumber(box); number != 0)
        MadeBox(number)->ShowText(FromUtf8(text));
}

RingExport& Form1::Export() {
    if (!export_)
        export_ = new RingExport(
            this, wheel_, [this] { return LastRing(); }, [this] { ShowHistory(); }, locale_);
    return *export_;
}

HistoryWindow& Form1::ShowHistory() {
    if (!historyWindow_)
        historyWindow_ = new HistoryWindow(
            this, history_, [this](const Ring& ring) { Recall(ring); }, locale_);
    historyWindow_->show();
    historyWindow_->raise();
    historyWindow_->activateWindow();
    return *historyWindow_;
}

void Form1::Recall(const Ring& ring) {
    Box(InputXBox)->setText(FromUtf8(ring.xText));
    Box(InputYBox)->setText(FromUtf8(ring.yText));
    Command1Click();
}

void Form1::Attended(TextBox* box) {
    if (box->Hovered())
        hovered_ = box;
    else if (hovered_ == box)
        hovered_ = nullptr;
    if (box->hasFocus())
        focused_ = box;
    else if (focused_ == box)
        focused_ = nullptr;
    TextBox* shown = hovered_ ? hovered_ : focused_;
    const int number = shown ? BoxNumber(shown->objectName().toStdString()) : 0;
    wheel_->Highlight(DivisionOfBox(number));
    TextBox* partner = number != 0 ? MadeBox(PartnerOfBox(number)) : nullptr;
    if (partner != marked_) {
        if (marked_)
            marked_->SetMarked(false);
        if (partner)
            partner->SetMarked(true);
        marked_ = partner;
    }
}

void Form1::contextMenuEvent(QContextMenuEvent* event) {
    Export().ShowMenu(event->globalPos());
}

void Form1::keyPressEvent(QKeyEvent* event) {
    if (event->keyCombination() == RingExport::CopyShortcut)
        Export().CopyRing();
    else if (event->keyCombination() == HistoryWindow::OpenShortcut)
        ShowHistory();
    else
        QWidget::keyPressEvent(event);
}

void Form1::SelectBox(std::string_view box) {
    if (QLineEdit* edit = Box(BoxNumber(box))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void Form1::ShowMessage(std::string_view text) {
    corvanel::ui::ShowMessage(this, FromUtf8(text));
}

void Form1::Command1Click() {
    std::optional<Ring> ring = CalculateCommand(*this, locale_);
    if (!ring)
        return;
    // The inputs as they were read: pasted blanks and line breaks around a number go.
    MadeBox(InputXBox)->ShowText(FromUtf8(ring->xText));
    MadeBox(InputYBox)->ShowText(FromUtf8(ring->yText));
    const bool kept = history_.Add(QDateTime::currentMSecsSinceEpoch(), *ring);
    if (historyWindow_)
        historyWindow_->Added(!kept);
    ring_ = std::move(ring);
}

void Form1::Command2Click() {
    close();
}

} // namespace corvanel::ui
