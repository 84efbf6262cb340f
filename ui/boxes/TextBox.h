// The window's text boxes: single-line, editable, with a plain outline.
#pragma once

#include "ui/boxes/BoxText.h"

#include <QLineEdit>
#include <QPalette>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <span>

class QMenu;
class QPainter;

namespace corvanel::ui {

class EditLimits;
class PasteGuard;

// How far a box's text keeps from the box's own left and right edges: its padding, and the
// line edit's own margin inside it.
inline constexpr int TextInset = 4;

// The most characters a box holds, so that no text is too long to lay out between two
// keystrokes: a paste beyond it is refused whole, with a message, never cut there unseen.
inline constexpr int BoxMaxLength = 32767;

// A text box with a plain one-pixel outline, in the highlight colour while it has focus: the
// style's own rounded and shaded frame, drawn 68 times, is slow to paint (docs/design.md), and
// the outline leaves the text more room in the low boxes. While it
// has focus it is an ordinary text box. Without focus it shows its text from the first character
// and whole where it can, at the largest of a few ShownSizes that fits. A result too long for that
// keeps its size in sight: its integer digits whole with the decimals that fit and a mark of the
// cut, or else its scientific form ("1.21875e15"), never its first digits alone; the boxes of
// one side of a ring share one size, and each shows its integer digits whole where they fit at
// it (SetLook). An input box shows what was typed
// (ShowAsTyped). Any other text shows its start and an ellipsis. The box's text itself always
// stays whole, for selecting and copying. The text is kept inside the part of the box that
// overlapping boxes and the window's edge leave in sight.
class TextBox : public QLineEdit {
    Q_OBJECT

public:
    // number: the box's number in the window, 0 for none.
    explicit TextBox(QWidget* parent, int number = 0);

    // The part of the box left in sight, in its own coordinates; the whole box until set.
    void SetVisiblePart(const QRect& visible);
    QRect VisiblePart() const { return Visible(); }
    // Where the text is drawn: the visible part less the padding at either end.
    QRect TextRoom() const;

    // Shows text set by the program from its first character.
    void ShowText(const QString& text);

    // The first line of the tooltip ("X · 78.75/21.875%"): the tooltip then shows the text below
    // it, in groups of three digits where it is long.
    void SetLabel(const QString& label);

    // What the tooltip shows: the label's line, then the text. A number is written in groups of
    // three digits on lines of about 40 characters, three lines at most, the last ending in the
    // cut mark where more is left out; a number of more than 40 digits is also given first in its
    // scientific form ("≈ 1.03125e300" where that is rounded). A box without a label shows its
    // text alone, and no tooltip while it is empty.
    QString ToolTipText() const;

    // Makes this an input box: without focus it shows its text as typed, drawn smaller where
    // that makes it fit, else its start and the cut mark; never a shorter form of a number that
    // the user did not write.
    void ShowAsTyped();
    // An input's arithmetic as the last press read it: while the box holds that text, its
    // tooltip ends with "= value".
    void SetValueOf(const QString& text, const QString& value);

    // A grey text the empty box shows, saying what it is for: in the palette's placeholder
    // colour, taken as far from the base as text's contrast asks. The box's text stays empty.
    void SetPlaceholder(const QString& text);

    // Called when the pointer comes over the box or leaves it, and when the box takes or loses
    // the focus: Hovered() and hasFocus() then say which it has.
    void WhenAttended(std::function<void()> attended);
    bool Hovered() const { return hovered_; }

    // Called with the box's own text menu before it is shown (on a right-click, the Menu key or
    // Shift+F10), to add entries at its end.
    void WhenMenuShown(std::function<void(QMenu&)> extend);

    // Called with a text about to be pasted into the box (Ctrl+V or Shift+Insert, the menu's
    // 粘贴, the middle button's selection, a drop), once the box has found it fits
    // (ui/boxes/PasteGuard.h): true where it took the text itself, and then the box pastes
    // nothing.
    void WhenPasting(std::function<bool(const QString&)> take);

    // A light outline that says the box belongs with the one attended to.
    void SetMarked(bool marked);

    // A result box's standing against the last press. Edited: its text is no longer the result
    // that press gave it (SetResult), as the user has changed it; a mark in the top-right corner
    // of the part in sight, at GraphicsContrast against the box, says so. Out of date: the
    // inputs have changed since that press; the text is drawn in the disabled text colour. Each
    // is said in the tooltip and in the description a screen reader reads (SetDescription), and
    // both end with the next press, which sets the result again.
    void SetResult(const QString& result);
    bool Edited() const { return edited_; }
    void SetOutOfDate(bool outOfDate);
    bool OutOfDate() const { return outOfDate_; }
    // What a screen reader is told of the box, its standing added.
    void SetDescription(const QString& description);

    // What the box shows of its text without focus, and at which of the ShownSizes.
    TextAsShown ShownText() const;

    // The box's number, 1 to 68 (Text1 ... Text68); 0 for a box of no number.
    int Number() const { return number_; }

    // The look for the boxes of a side, as their texts stand in their rooms: ShortNumber's
    // LookOf over the ShownSizes, empty boxes left out.
    static std::optional<SideLook> LookOf(std::span<TextBox* const> boxes);
    // Shows the box's present text in a side's look, until the text changes (the user edits
    // it): then the box shows it as it would on its own. None: on its own from now.
    void SetLook(std::optional<SideLook> look);

    // Paints a box as it looks empty and without focus, at a place of the painter's device.
    static void PaintEmpty(QPainter& painter, const QRect& box, const QPalette& colours);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The part left in sight, in the box's own coordinates.
    QRect Visible() const;
    // Whether no other box and no edge of the window covers any of the box.
    bool WhollyInSight() const { return Visible() == rect(); }
    BoxRoom Room() const { return {font(), TextRoom().width()}; }
    // Whether a text fits the box's room at one of the ShownSizes.
    bool Fits(const QString& text, double size) const { return Room().Fits(text, size); }
    // Text margins that keep the ink of the digits inside the visible part.
    void PlaceText();
    // The text in a side's look; none where it does not fit that look.
    std::optional<TextAsShown> InLook(const SideLook& look) const;
    void Attend(bool hovered, bool focused);
    // The placeholder's colour at text's contrast against the base, in this palette.
    void KeepPlaceholderLegible();
    // The user's edit: the box is Edited where its text is not the result.
    void NoteEdit();
    // The description and the look after a change of standing.
    void ShowStanding();
    // The text in the line edit's own layout only while that is drawn or read.
    void KeepLayout();

    int number_;
    QRect visible_;
    QString label_;
    std::function<void()> attended_;
    std::function<void(QMenu&)> extendMenu_;
    bool hovered_ = false;
    bool focused_ = false;
    bool dropping_ = false;
    bool menuShown_ = false;
    bool marked_ = false;
    bool asTyped_ = false;
    std::optional<QString> result_; // the last press's, for a result box
    QString valueFor_;              // the arithmetic the last press read, for an input box
    QString value_;
    bool edited_ = false;
    bool outOfDate_ = false;
    QString description_;
    std::optional<SideLook> look_;
    QString lookFor_; // the text the look was set for
    EditLimits* limits_;
    PasteGuard* pasteGuard_; // its pastes: the box's limit, then WhenPasting's function

    // ShownText's answer, kept until the text or the room changes.
    mutable QString shownFor_;
    mutable int shownRoom_ = -1;
    mutable std::optional<SideLook> shownLook_;
    mutable TextAsShown shown_;
    // Its glyphs (PlainGlyphs), kept until it changes.
    QString glyphsFor_;
    QGlyphRun glyphs_;
};

} // namespace corvanel::ui
