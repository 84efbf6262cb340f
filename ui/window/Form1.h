// The program's one window: the wheel picture, the two input boxes, the ring of 66 output boxes,
// the title, the two buttons and two small labels.
#pragma once

#include "calc/CalculateCommand.h"
#include "calc/NumberText.h"
#include "calc/Ring.h"
#include "calc/WheelDivisions.h"
#include "ui/history/HistoryModel.h"
#include "ui/takeout/WindowActions.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;
class QTimer;

namespace corvanel::ui {

class EmptyBoxes;
class HistoryWindow;
class TextBox;
class WheelPicture;

// The part of a box left in sight, in its own coordinates. Where later boxes lie over a box, or the
// window's edge cuts it, the covered strip along that side is out of sight: what is left is the
// part the box's text must keep to. The overlaps of this window are strips along the top or the
// bottom, a strip at one side, and corners. The strips along the top and the bottom go first,
// whatever box covers them: a corner that lies within one then takes nothing more, where taken
// first as a strip at the side it would take a column off the whole box. A cut by the window's edge
// at a side counts only as far as it reaches into the text's room: the text keeps TextInset from
// the box's own edge, which is out of sight there, and a pixel from the window's.
QRect VisiblePart(const QRect& box, const QList<QRect>& above, const QRect& window);

class Form1 : public QWidget, public WindowView {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);
    // The boxes lose the focus as the window goes: they tell it no more.
    ~Form1() override;

    // WindowView
    std::string GetBoxText(std::string_view box) override;
    void SetBoxText(std::string_view box, std::string_view text) override;
    void ShowMessage(std::string_view text) override;
    void SelectBox(std::string_view box) override;

    // Text1 ... Text68 by number; null for any other number.
    QLineEdit* Box(int number);

    // The ring of the last press that gave one; null before the first. A refused press leaves
    // it, as it leaves the boxes.
    const Ring* LastRing() const { return ring_ ? &*ring_ : nullptr; }

    // Copying, saving and printing the ring, and the About box, made on first use.
    WindowActions& Actions();

    // The presses of this session, and the window 历史记录 that lists them, made when it is
    // first opened (the menu's 历史记录…, or Ctrl+H).
    const History& PressHistory() const { return history_.Presses(); }
    HistoryWindow& ShowHistory();

protected:
    // The right-click menu of the picture and the window's background (the boxes have their own).
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Command1Click();
    // Two spreadsheet cells pasted into an input box: X takes the first number and Y the
    // second; false, and nothing changed, for any other text.
    bool PasteCells(const QString& text);
    // A ring of the history again: its inputs into Text1 and Text2, and a press.
    void Recall(const Ring& ring);
    // An output box has come into or gone out of the user's attention (the pointer over it, or
    // the focus): the picture lights its division, and the pair's other box is marked. The box
    // the pointer is over comes first, then the one with the focus.
    void Attended(TextBox* box);
    // Whether a point of the screen lies within a box's pair: the two boxes and the gap between.
    bool InItsPair(TextBox* box, const QPoint& global);
    // While the pointer crosses the gap from a box to its partner the division stays lit; once it
    // is past the pair, it goes out.
    void WatchTheGap();
    // The picture lights the division of the box pointed at, else of the one with the focus, and
    // the pair's other box is marked.
    void ShowAttention();
    // While an input's text is not the one the last ring was computed from, the 66 results are
    // shown as out of date; the next press ends it.
    void ShowWhetherOutOfDate();
    // What a press adds once the command has written the boxes, none of which it writes again:
    // the inputs as read (blanks around a number gone, an expression's value in its tooltip);
    // the 33 X boxes in one form and one size, and the 33 Y boxes; each result box told its
    // result, so that an edit of it shows.
    void ShowInputsAsRead(const Ring& ring);
    void ShowSidesAlike();
    void NoteResults(const Ring& ring);
    void Command2Click();

    // The start-up's rest, once the first frame is painted: the output boxes, and the window's
    // icon, which the X11 platform draws at every size as soon as it is set, with nothing to
    // show for it in the first frame.
    void FinishStartUp();
    // What a screen reader is told beyond the boxes' names: the inputs' descriptions, and that
    // 计算值 labels the X box. After the first frame, which does not need them.
    void DescribeForScreenReaders();
    // Makes the output boxes, Text3 ... Text68, where the stand-in that paints them before
    // is, unless they are made already.
    void MakeOutputBoxes();
    // Once every box is there: each output box tells the window when it is attended to, and
    // a box the pointer or the focus is on already is shown as attended.
    void ListenToOutputBoxes();
    // Box 1 ... 68, made.
    TextBox* MadeBox(int number);

    NumberLocale locale_;
    std::optional<Ring> ring_;
    bool pressing_ = false;                 // within a press of 计算
    bool outOfDate_ = false;                // the results, against the inputs
    HistoryModel history_;                  // the list of the history window shows it
    QPointer<HistoryWindow> historyWindow_; // while it is open
    std::optional<QPoint> historyPlace_;    // where the user left it last, in memory only
    WindowActions* actions_ = nullptr;
    WindowActions::Shortcuts shortcuts_{}; // the window's keys, by action
    WheelPicture* wheel_ = nullptr;
    TextBox* hovered_ = nullptr;
    TextBox* focused_ = nullptr;
    TextBox* marked_ = nullptr;
    QTimer* gapWatch_ = nullptr;
    std::array<TextBox*, BoxCount + 1> boxes_{}; // by box number; [0] unused
    QPushButton* command1_ = nullptr;
    EmptyBoxes* emptyBoxes_ = nullptr; // stands in for the output boxes until they are made
};

} // namespace corvanel::ui
