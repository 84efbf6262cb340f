#include "ui/window/Form1.h"

#include "system/EnvironmentLocale.h"
#include "ui/boxes/Controls.h"
#include "ui/boxes/Fonts.h"
#include "ui/boxes/Layout.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/TextBox.h"
#include "ui/boxes/Utf8Text.h"
#include "ui/history/HistoryWindow.h"
#include "ui/takeout/Shortcuts.h"
#include "ui/takeout/WindowActions.h"
#include "ui/wheel/WheelDrawing.h"
#include "ui/wheel/WheelPicture.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <tuple>
#include <utility>

namespace corvanel::ui {

namespace {

// How often the pointer is looked for while it crosses the gap between a pair's two boxes, where
// no widget tells of its moves.
constexpr int GapWatchInterval = 30;

template <typename Widget> Widget* Place(Widget* widget, std::string_view name, const Twips& at) {
    widget->setObjectName(FromUtf8(name));
    widget->setGeometry(ToPixels(at));
    return widget;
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
    auto* box = Place(new TextBox(window, number), BoxName(number), BoxPlace(number));
    box->setAccessibleName(accessibleName);
    box->SetVisiblePart(VisiblePartOf(number, window->rect()));
    return box;
}

QPushButton* MakeButton(QWidget* parent, const ControlPlace& control) {
    auto* button = Place(new Button(FromUtf8(control.text), parent), control.name, control.place);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

QRect VisiblePart(const QRect& box, const QList<QRect>& above, const QRect& window) {
    const int slack = TextInset - 1;
    QRect visible = box.intersected(window.adjusted(-slack, 0, slack, 0));
    const auto take = [&visible](const QRect& other, bool alongTopOrBottom) {
        const QRect covered = visible.intersected(other);
        if (covered.isEmpty() || (covered.height() < covered.width()) != alongTopOrBottom)
            return;
        if (alongTopOrBottom && covered.top() == visible.top())
            visible.setTop(covered.bottom() + 1);
        else if (alongTopOrBottom)
            visible.setBottom(covered.top() - 1);
        else if (covered.left() == visible.left())
            visible.setLeft(covered.right() + 1);
        else
            visible.setRight(covered.left() - 1);
    };
    for (const bool alongTopOrBottom : {true, false})
        for (const QRect& other : above)
            take(other, alongTopOrBottom);
    return visible.translated(-box.topLeft());
}

namespace {

// The numbers' locale of the environment; where a category's locale is missing, or could not be
// loaded, said once on standard error, as the command line says it.
NumberLocale EnvironmentNumbers() {
    const EnvironmentLocale env = ReadEnvironmentLocale();
    for (const LocaleWarning& warning : {UnloadedLocalesError(env), MissingLocalesWarning(env)}) {
        if (!warning.chinese.empty()) {
            std::fprintf(stderr, "corvanel: %s\n", warning.chinese.c_str());
            std::fflush(stderr);
        }
    }
    return env.numbers;
}

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent), locale_(EnvironmentNumbers()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(ApplicationTitle));
    setFixedSize(ToPixels(ClientArea).size());
    // A window of a fixed size offers no maximise button: minimise and close only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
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
    // Before the window is shown: setting it later repaints the label.
    findChild<QLabel*>(FromUtf8(Label1.name))->setBuddy(boxes_[InputXBox]);
    // Empty, each says what it is for; its name for a screen reader stays X or Y.
    boxes_[InputXBox]->SetPlaceholder(QStringLiteral("X"));
    boxes_[InputYBox]->SetPlaceholder(QStringLiteral("Y（可选）"));
    for (int input : {InputXBox, InputYBox}) {
        boxes_[input]->ShowAsTyped();
        boxes_[input]->WhenMenuShown([this](QMenu& menu) { Actions().AddEntriesTo(menu); });
        boxes_[input]->WhenPasting([this](const QString& text) { return PasteCells(text); });
        connect(boxes_[input], &QLineEdit::textChanged, this, &Form1::ShowWhetherOutOfDate);
    }
    command1_ = MakeButton(this, Command1);
    emptyBoxes_ = new EmptyBoxes(this, [this] { FinishStartUp(); });
    QPushButton* command2 = MakeButton(this, Command2);

    connect(command1_, &QPushButton::clicked, this, &Form1::Command1Click);
    connect(command2, &QPushButton::clicked, this, &Form1::Command2Click);
    // The window's keys, anywhere in it, a box with the focus included: F9 presses 计算.
    command1_->setToolTip(
        QStringLiteral("计算轮盘的 %1 个结果（%2）")
            .arg(ResultCount)
            .arg(QKeySequence(CalculateShortcut).toString(QKeySequence::NativeText)));
    shortcuts_ = WindowActions::MakeShortcuts(this, [this](WindowActions::Action action) {
        if (action == WindowActions::Action::Calculate)
            command1_->click();
        else
            Actions().Trigger(action);
    });

    boxes_[InputXBox]->setFocus();
}

Form1::~Form1() {
    for (TextBox* box : boxes_)
        if (box)
            box->WhenAttended({});
}

void Form1::FinishStartUp() {
    MakeOutputBoxes();
    DescribeForScreenReaders();
    setWindowIcon(WheelIcon());
}

void Form1::DescribeForScreenReaders() {
    boxes_[InputXBox]->setAccessibleDescription(QStringLiteral("输入 X 的数值"));
    boxes_[InputYBox]->setAccessibleDescription(QStringLiteral("输入 Y 的数值，可以不填"));
}

void Form1::MakeOutputBoxes() {
    // Taken first: showing a box under the pointer sends it an Enter event at once, and nothing
    // that event leads to may make the boxes again.
    EmptyBoxes* standIn = std::exchange(emptyBoxes_, nullptr);
    if (!standIn)
        return;
    QWidget* previous = command1_;
    for (const WheelDivision& d : WheelDivisions) {
        const QString degrees = FromUtf8(PositionText(d.position)) + QStringLiteral("°");
        const QString label = FromUtf8(MarkLabel(d));
        for (const auto& [number, axis] : {std::pair{d.xBox, 'X'}, std::pair{d.yBox, 'Y'}}) {
            const QString side = QString(QLatin1Char(axis));
            TextBox* box = MakeBox(this, number, side + QLatin1Char(' ') + degrees);
            box->SetLabel(side + QStringLiteral(" · ") + label);
            box->SetDescription(QStringLiteral("分度 %1 的 %2 结果").arg(label, side));
            box->WhenMenuShown([this](QMenu& menu) { Actions().AddEntriesTo(menu); });
            // Over the stand-in, as the boxes made after it: it paints them as they look, and is
            // hidden once they are all there. No other control lies where they do.
            setTabOrder(previous, box);
            previous = box;
            boxes_[static_cast<std::size_t>(number)] = box;
            // Shown unpainted: the stand-in has put on the screen what the box would paint.
            // Showing a box posts its repaint for later: taken now, while it paints nothing.
            box->setAttribute(Qt::WA_UpdatesDisabled, true);
            box->show();
            QCoreApplication::sendPostedEvents(box, QEvent::UpdateLater);
        }
    }
    standIn->setAttribute(Qt::WA_UpdatesDisabled, true);
    standIn->hide();
    standIn->resize(0, 0); // a child going repaints where it stood, hidden or not
    standIn->deleteLater();
    for (int number = FirstOutputBox; number <= BoxCount; ++number)
        boxes_.at(static_cast<std::size_t>(number))->setAttribute(Qt::WA_UpdatesDisabled, false);
    ListenToOutputBoxes();
}

void Form1::ListenToOutputBoxes() {
    for (int number = FirstOutputBox; number <= BoxCount; ++number) {
        TextBox* box = boxes_.at(static_cast<std::size_t>(number));
        box->WhenAttended([this, box] { Attended(box); });
        // The pointer may have come to rest on a box, or the focus reached one, while they were
        // being made: the picture shows it now.
        if (box->Hovered() || box->hasFocus())
            Attended(box);
    }
}

QLineEdit* Form1::Box(int number) {
    return number >= 1 && number <= BoxCount ? MadeBox(number) : nullptr;
}

TextBox* Form1::MadeBox(int number) {
    // Seen from outside, every box is there from the start: an output box asked for before the
    // first frame is over has them all made at once.
    if (number >= FirstOutputBox)
        MakeOutputBoxes();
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

WindowActions& Form1::Actions() {
    if (!actions_)
        actions_ = new WindowActions(
            this, wheel_, [this] { return LastRing(); }, [this] { ShowHistory(); });
    return *actions_;
}

HistoryWindow& Form1::ShowHistory() {
    if (!historyWindow_) {
        historyWindow_ = new HistoryWindow(
            this, history_, [this](const Ring& ring) { Recall(ring); },
            [this](const QPoint& at) { historyPlace_ = at; });
        if (historyPlace_)
            historyWindow_->move(*historyPlace_);
        else
            historyWindow_->PlaceBeside(*this);
        // F1 and Ctrl+Q do there what they do here.
        for (const auto action : {WindowActions::Action::Help, WindowActions::Action::Quit})
            historyWindow_->addAction(shortcuts_[static_cast<std::size_t>(action)]);
    }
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
    else if (hovered_ == box && !InItsPair(box, QCursor::pos()))
        hovered_ = nullptr;
    else if (hovered_ == box) // on the way across the gap to its partner: still lit
        WatchTheGap();
    if (box->hasFocus())
        focused_ = box;
    else if (focused_ == box)
        focused_ = nullptr;
    ShowAttention();
}

bool Form1::InItsPair(TextBox* box, const QPoint& global) {
    const int number = box->Number();
    const QRect pair = box->geometry() | MadeBox(PartnerOfBox(number))->geometry();
    return pair.contains(mapFromGlobal(global));
}

void Form1::WatchTheGap() {
    if (!gapWatch_) {
        gapWatch_ = new QTimer(this);
        gapWatch_->setObjectName(QStringLiteral("gapWatch")); // the tests deliver its ticks
        gapWatch_->setInterval(GapWatchInterval);
        connect(gapWatch_, &QTimer::timeout, this, [this] {
            if (hovered_ && !hovered_->Hovered() && !InItsPair(hovered_, QCursor::pos())) {
                hovered_ = nullptr;
                ShowAttention();
            }
            if (!hovered_ || hovered_->Hovered())
                gapWatch_->stop();
        });
    }
    gapWatch_->start();
}

void Form1::ShowAttention() {
    TextBox* shown = hovered_ ? hovered_ : focused_;
    const int number = shown ? shown->Number() : 0;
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
    Actions().ShowMenu(event->globalPos());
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
    pressing_ = true; // the inputs' changes on the way say nothing of being out of date
    std::optional<Ring> ring = CalculateCommand(*this, locale_);
    if (ring) {
        ShowInputsAsRead(*ring);
        ShowSidesAlike();
        NoteResults(*ring);
        history_.Add(history_.Now(), *ring);
        ring_ = std::move(ring);
    }
    pressing_ = false;
    ShowWhetherOutOfDate();
}

void Form1::ShowInputsAsRead(const Ring& ring) {
    for (const auto& [box, text, value] :
         {std::tuple{InputXBox, &ring.xText, ring.x}, std::tuple{InputYBox, &ring.yText, ring.y}}) {
        TextBox* input = MadeBox(box);
        // Only an input the read took blanks or line breaks from is written: the command has
        // written what it writes (0 into an empty one), and nothing here writes it again.
        const QString read = FromUtf8(*text);
        if (input->text() != read)
            input->ShowText(read);
        // An input written as arithmetic stays as written, its tooltip giving its value.
        if (ParseNumber(*text, locale_))
            input->SetValueOf({}, {});
        else
            input->SetValueOf(read, FromUtf8(WriteNumber(value, locale_)));
    }
}

void Form1::NoteResults(const Ring& ring) {
    for (const WheelDivision& d : WheelDivisions) {
        const DivisionResult& result = ring.results[static_cast<std::size_t>(d.index - 1)];
        MadeBox(d.xBox)->SetResult(FromUtf8(result.xText));
        MadeBox(d.yBox)->SetResult(FromUtf8(result.yText));
    }
}

void Form1::ShowWhetherOutOfDate() {
    if (pressing_ || !ring_)
        return;
    const bool outOfDate = boxes_[InputXBox]->text() != FromUtf8(ring_->xText) ||
                           boxes_[InputYBox]->text() != FromUtf8(ring_->yText);
    if (outOfDate == outOfDate_)
        return;
    outOfDate_ = outOfDate;
    for (int number = FirstOutputBox; number <= BoxCount; ++number)
        MadeBox(number)->SetOutOfDate(outOfDate);
}

void Form1::ShowSidesAlike() {
    std::array<TextBox*, DivisionCount> xSide{};
    std::array<TextBox*, DivisionCount> ySide{};
    for (const WheelDivision& d : WheelDivisions) {
        xSide[static_cast<std::size_t>(d.index - 1)] = MadeBox(d.xBox);
        ySide[static_cast<std::size_t>(d.index - 1)] = MadeBox(d.yBox);
    }
    for (const auto& side : {xSide, ySide}) {
        const std::optional<SideLook> look = TextBox::LookOf(side);
        for (TextBox* box : side)
            box->SetLook(look);
    }
}

bool Form1::PasteCells(const QString& text) {
    const std::string pasted = text.toStdString();
    const std::optional<std::array<std::string_view, 2>> cells = TwoPastedNumbers(pasted, locale_);
    if (!cells)
        return false;
    boxes_[InputXBox]->setText(FromUtf8((*cells)[0]));
    boxes_[InputYBox]->setText(FromUtf8((*cells)[1]));
    return true;
}

void Form1::Command2Click() {
    close();
}

} // namespace corvanel::ui
