#include "ui/boxes/TextBox.h"

#include "ui/boxes/BoxAccessible.h"
#include "ui/boxes/Contrast.h"
#include "ui/boxes/EditLimits.h"
#include "ui/boxes/Fonts.h"
#include "ui/boxes/PasteGuard.h"
#include "ui/boxes/ShortNumber.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPainter>
#include <QStyleHints>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace corvanel::ui {

namespace {

// Room left between the visible part's side edges and the text, besides QLineEdit's own margin.
constexpr int Padding = 2;
// Room kept between the digits' ink and the edges of the visible part, above and below.
constexpr int InkSpare = 1;
// QLineEdit's own margin inside its contents, at either side of the text.
constexpr int LineEditMargin = 2;
static_assert(Padding + LineEditMargin == TextInset);
// Characters of the text that the tooltip carries at most.
constexpr qsizetype DescribedLength = 400;

// Characters of a typed text a tooltip line holds.
constexpr qsizetype TypedLineLength = 40;
// The mark of an edited result: a triangle this many pixels along each side, in the top-right
// corner, in an orange taken as far from the box as graphics' contrast asks.
constexpr int EditedMarkSide = 7;
const QColor EditedMarkColour(0xE0, 0x6C, 0x00);

QString Described(const QString& text) {
    return text.size() > DescribedLength ? text.left(DescribedLength) + QChar(CutMark) : text;
}

} // namespace

TextBox::TextBox(QWidget* parent, int number)
    : QLineEdit(parent), number_(number), limits_(new EditLimits(this)),
      pasteGuard_(new PasteGuard(this, *limits_)) {
    setFrame(false);
    // Every paint covers the whole box: nothing beneath it is painted first, and a press
    // repaints the 66 boxes alone, each on its own, not the window and the wheel below them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QLineEdit::textEdited, this, &TextBox::NoteEdit);
    connect(this, &QLineEdit::selectionChanged, this, &TextBox::KeepLayout);
    [[maybe_unused]] static const bool told =
        (QAccessible::installFactory(BoxAccessibleOf), true); // with the first box
    KeepLayout();
    // The box's length, BoxMaxLength, is Qt's own default, and is not set again: that would lay
    // out the empty text anew, in all 68 boxes.
}

QRect TextBox::Visible() const {
    return visible_.isValid() ? visible_ : rect();
}

void TextBox::SetVisiblePart(const QRect& visible) {
    visible_ = visible;
    PlaceText();
}

void TextBox::ShowText(const QString& text) {
    if (text == this->text())
        return; // shown already: a repaint would only cost the press
    setText(text);
    setCursorPosition(0);
    limits_->TextSet(text);
}

void TextBox::SetLabel(const QString& label) {
    label_ = label;
}

QString TextBox::ToolTipText() const {
    const QString value = text();
    QString shown = Described(value);
    if (asTyped_) { // as typed, on lines a screen holds
        for (qsizetype at = TypedLineLength; at < shown.size(); at += TypedLineLength + 1)
            shown.insert(at, QLatin1Char('\n'));
    } else {
        shown = ValueForReading(value);
    }
    if (asTyped_ && !valueFor_.isEmpty() && value == valueFor_)
        shown += QStringLiteral("\n= ") + value_;
    if (edited_ && result_)
        shown += QStringLiteral("\n已手动修改；计算结果为 ") + ValueForReading(*result_);
    if (outOfDate_)
        shown += QStringLiteral("\n输入已改动：这是上次计算的结果，按“计算”更新");
    if (label_.isEmpty())
        return shown;
    return shown.isEmpty() ? label_ : label_ + QLatin1Char('\n') + shown;
}

void TextBox::SetResult(const QString& result) {
    result_ = result;
    const bool edited = text() != result;
    if (edited == edited_)
        return;
    edited_ = edited;
    ShowStanding();
}

void TextBox::NoteEdit() {
    const bool edited = result_ && text() != *result_;
    if (edited == edited_)
        return;
    edited_ = edited;
    ShowStanding();
}

void TextBox::SetOutOfDate(bool outOfDate) {
    if (outOfDate == outOfDate_)
        return;
    outOfDate_ = outOfDate;
    ShowStanding();
}

void TextBox::SetDescription(const QString& description) {
    description_ = description;
    ShowStanding();
}

void TextBox::ShowStanding() {
    QString described = description_;
    if (edited_ && result_)
        described += QStringLiteral("；已手动修改，计算结果为 ") + *result_;
    if (outOfDate_)
        described += QStringLiteral("；输入已改动，这是上次计算的结果");
    if (described != accessibleDescription())
        setAccessibleDescription(described);
    update();
}

void TextBox::WhenAttended(std::function<void()> attended) {
    attended_ = std::move(attended);
}

void TextBox::Attend(bool hovered, bool focused) {
    if (hovered == hovered_ && focused == focused_)
        return;
    hovered_ = hovered;
    focused_ = focused;
    if (attended_)
        attended_();
}

void TextBox::WhenMenuShown(std::function<void(QMenu&)> extend) {
    extendMenu_ = std::move(extend);
}

namespace {

// An entry of a box's edit menu: its text, with its access key and, where menus show them, its
// key; enabled or not; what it does.
void AddEntry(QMenu& menu, const QString& text, QKeySequence::StandardKey key, bool enabled,
              const std::function<void()>& does) {
    QString shown = text;
    if (key != QKeySequence::UnknownKey &&
        QGuiApplication::styleHints()->showShortcutsInContextMenus())
        shown += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
    QAction* entry = menu.addAction(shown);
    entry->setEnabled(enabled);
    QObject::connect(entry, &QAction::triggered, &menu, does);
}

} // namespace

void TextBox::contextMenuEvent(QContextMenuEvent* event) {
    // The line edit's own entries, made here rather than taken from Qt's menu, so that 粘贴
    // offers the text to the paste guard first without reaching into how Qt connected its entry.
    menuShown_ = true; // its entries undo, redo and copy as the laid-out text allows
    KeepLayout();
    QMenu menu;
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    if (editable) {
        AddEntry(menu, QStringLiteral("撤销(&U)"), QKeySequence::Undo, isUndoAvailable(),
                 [this] { undo(); });
        AddEntry(menu, QStringLiteral("重做(&R)"), QKeySequence::Redo, isRedoAvailable(),
                 [this] { redo(); });
        menu.addSeparator();
        AddEntry(menu, QStringLiteral("剪切(&T)"), QKeySequence::Cut, selected, [this] { cut(); });
    }
    AddEntry(menu, QStringLiteral("复制(&C)"), QKeySequence::Copy, selected, [this] { copy(); });
    if (editable) {
        AddEntry(menu, QStringLiteral("粘贴(&P)"), QKeySequence::Paste,
                 !QGuiApplication::clipboard()->text().isEmpty(), [this] {
                     if (!pasteGuard_->Offer(QGuiApplication::clipboard()->text()))
                         paste();
                 });
        AddEntry(menu, QStringLiteral("删除"), QKeySequence::UnknownKey, selected,
                 [this] { del(); });
    }
    menu.addSeparator();
    AddEntry(menu, QStringLiteral("全选(&A)"), QKeySequence::SelectAll,
             !text().isEmpty() && selectedText() != text(), [this] { selectAll(); });
    if (extendMenu_)
        extendMenu_(menu);
    menu.exec(event->globalPos());
    menuShown_ = false;
    KeepLayout();
}

void TextBox::WhenPasting(std::function<bool(const QString&)> take) {
    pasteGuard_->WhenPasting(std::move(take));
}

void TextBox::SetMarked(bool marked) {
    if (marked_ == marked)
        return;
    marked_ = marked;
    update();
}

// Qt lays out and shapes a line edit's text at every change of it, for the line it draws with
// focus, the cursor and the selection's ends: without focus the box draws its text itself, and a
// press changes 66 boxes. So a box with neither focus nor a selection, no drop being taken and no
// menu of its own open, keeps its text out of that layout (QLineEdit::NoEcho shows and lays
// out nothing), and lays it out again when it takes one. Its text, its undo history and what a
// screen reader is told (BoxAccessible) stay as they are.
void TextBox::KeepLayout() {
    const bool laidOut = hasFocus() || hasSelectedText() || dropping_ || menuShown_;
    const EchoMode echo = laidOut ? QLineEdit::Normal : QLineEdit::NoEcho;
    if (echo == echoMode())
        return;
    const Qt::InputMethodHints hints = inputMethodHints(); // which a hidden echo changes
    setEchoMode(echo);
    setInputMethodHints(hints);
}

void TextBox::focusInEvent(QFocusEvent* event) {
    KeepLayout();
    QLineEdit::focusInEvent(event);
    Attend(hovered_, true);
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    KeepLayout();
    Attend(hovered_, false);
}

bool TextBox::event(QEvent* event) {
    // The tooltip is made when it is shown, not at every change of the text: a press changes 66.
    if (event->type() == QEvent::ToolTip && !(label_.isEmpty() && text().isEmpty())) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToolTipText(), this);
        return true;
    }
    if (event->type() == QEvent::Enter)
        Attend(true, focused_);
    else if (event->type() == QEvent::Leave)
        Attend(false, focused_);
    if (event->type() != QEvent::Drop)
        return QLineEdit::event(event);
    dropping_ = true; // a drop lands where the laid-out text says
    KeepLayout();
    const bool taken = QLineEdit::event(event);
    dropping_ = false;
    KeepLayout();
    return taken;
}

TextAsShown TextBox::ShownText() const {
    const QString value = text();
    const int room = TextRoom().width();
    const std::optional<SideLook> look = look_ && lookFor_ == value ? look_ : std::nullopt;
    if (value == shownFor_ && room == shownRoom_ && look == shownLook_)
        return shown_;
    std::optional<TextAsShown> shown = look ? InLook(*look) : std::nullopt;
    shown_ = shown ? *shown : Room().OnItsOwn(value, asTyped_);
    shownFor_ = value;
    shownRoom_ = room;
    shownLook_ = look;
    return shown_;
}

std::optional<TextAsShown> TextBox::InLook(const SideLook& look) const {
    return ui::InLook(text(), look, Room());
}

std::optional<SideLook> TextBox::LookOf(std::span<TextBox* const> boxes) {
    std::vector<BoxRoom> rooms;
    rooms.reserve(boxes.size()); // the side's boxes refer to their rooms: none may move
    std::vector<SideBox> side;
    side.reserve(boxes.size());
    for (const TextBox* box : boxes) {
        if (box->text().isEmpty())
            continue;
        rooms.push_back(box->Room());
        side.push_back({box->text(), box->WhollyInSight(), rooms.back()});
    }
    return ui::LookOf(side, ShownSizes);
}

void TextBox::SetLook(std::optional<SideLook> look) {
    if (look == look_ && lookFor_ == text())
        return;
    look_ = look;
    lookFor_ = text();
    update();
}

void TextBox::ShowAsTyped() {
    asTyped_ = true;
}

void TextBox::SetValueOf(const QString& text, const QString& value) {
    valueFor_ = text;
    value_ = value;
}

void TextBox::SetPlaceholder(const QString& text) {
    setPlaceholderText(text);
    KeepPlaceholderLegible();
}

void TextBox::KeepPlaceholderLegible() {
    if (placeholderText().isEmpty())
        return;
    // The style's placeholder is the text half seen through, below text's contrast on most
    // palettes: taken further from the base, just far enough. Set only where it changes, for a
    // new palette comes in as a change of its own.
    QPalette colours = palette();
    const QColor base = colours.color(QPalette::Base);
    QColor seen = colours.color(QPalette::PlaceholderText); // as drawn over the base
    const double opacity = seen.alphaF();
    seen.setAlphaF(1);
    const QColor legible = Contrasting(Over(seen, opacity, base), base, TextContrast);
    if (legible != colours.color(QPalette::PlaceholderText)) {
        colours.setColor(QPalette::PlaceholderText, legible);
        setPalette(colours);
    }
}

void TextBox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        KeepPlaceholderLegible();
}

// QLineEdit centres its line, ascent and descent, in its contents less the text margins, and
// clips to them. Of the margins that keep the contents inside the visible part, these are the
// ones that bring the digits' ink nearest the middle of that part, with a pixel to spare above
// and below it: on a screen scaled by a fraction the glyphs are placed to device pixels.
void TextBox::PlaceText() {
    const QRect visible = Visible();
    const NumberLine& line = NumberLineOf(font());
    const QRectF& ink = line.ink;
    const double middle = visible.top() + visible.height() / 2.0;
    const int lowestTop = visible.top();
    const int lowestBottom = height() - 1 - visible.bottom();
    int bestTop = lowestTop;
    int bestBottom = lowestBottom;
    double bestOffset = 1e9;
    for (int top = lowestTop; top < lowestTop + visible.height() / 2; ++top) {
        for (int bottom = lowestBottom; bottom < lowestBottom + visible.height() / 2; ++bottom) {
            const int contentsHeight = height() - top - bottom;
            const int baseline = top + (contentsHeight - line.height + 1) / 2 + line.ascent;
            const double inkTop = baseline + ink.top();
            const double inkBottom = baseline + ink.bottom();
            if (inkTop < top + InkSpare || inkBottom > height() - bottom - InkSpare)
                continue;
            const double offset = std::abs((inkTop + inkBottom) / 2 - middle);
            if (offset < bestOffset) {
                bestOffset = offset;
                bestTop = top;
                bestBottom = bottom;
            }
        }
    }
    setTextMargins(visible.left() + Padding, bestTop, width() - 1 - visible.right() + Padding,
                   bestBottom);
}

QRect TextBox::TextRoom() const {
    const QMargins margins = textMargins();
    return rect().marginsRemoved(margins).adjusted(LineEditMargin, 0, -LineEditMargin, 0);
}

void TextBox::paintEvent(QPaintEvent* event) {
    QPainter painter;
    const QPalette& colours = palette();
    if (!hasFocus() && !marked_ && text().isEmpty() && placeholderText().isEmpty()) {
        // An empty box without focus shows only its background: most boxes at most paints.
        painter.begin(this);
        PaintEmpty(painter, rect(), colours);
        return;
    }
    // Without focus the box draws its text itself, in whichever form and size, with the digits'
    // ink in the middle of the part in sight; QLineEdit's own line stands a pixel or two off
    // that wherever the text margins cannot move it by less than a pixel.
    if (hasFocus()) {
        // Under the style's panel, which in some styles leaves the corners to what lies below.
        painter.begin(this);
        painter.fillRect(rect(), colours.color(QPalette::Base));
        painter.end();
        QLineEdit::paintEvent(event);
        painter.begin(this);
    } else if (text().isEmpty()) { // its placeholder, where it has one
        painter.begin(this);
        painter.fillRect(rect(), colours.color(QPalette::Base));
        // Its glyphs straight from the face where it fits whole: laid out, the first Chinese text
        // of the start-up would have the face's shaping tables read (2.6 M instructions).
        qreal width = 0;
        const QGlyphRun glyphs = PlainGlyphs(RawFontOf(font()), placeholderText(), &width);
        const bool whole = !glyphs.glyphIndexes().isEmpty() && width <= TextRoom().width();
        const TextAsShown placeholder =
            whole ? TextAsShown{placeholderText(), 1} : Room().OnItsOwn(placeholderText(), true);
        PaintShownText(painter, placeholder, whole ? glyphs : QGlyphRun(), TextRoom(), Visible(),
                       colours.color(QPalette::PlaceholderText));
    } else {
        painter.begin(this);
        painter.fillRect(rect(), colours.color(QPalette::Base));
        const TextAsShown shown = ShownText();
        if (shown.text != glyphsFor_) {
            glyphs_ = PlainGlyphs(RawFontOf(font()), shown.text);
            glyphsFor_ = shown.text;
        }
        PaintShownText(
            painter, shown, glyphs_, TextRoom(), Visible(),
            colours.color(outOfDate_ ? QPalette::Disabled : QPalette::Active, QPalette::Text));
    }
    const Outline kind = hasFocus() ? Outline::Focused : marked_ ? Outline::Marked : Outline::Plain;
    DrawOutline(painter, rect(), OutlineColour(colours, kind));
    if (edited_) { // inside the outline, at the corner of the part in sight
        const QPoint corner = Visible().topRight() + QPoint(-1, 1);
        const std::array<QPoint, 3> mark{corner - QPoint(EditedMarkSide - 1, 0), corner,
                                         corner + QPoint(0, EditedMarkSide - 1)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(Contrasting(EditedMarkColour, colours.color(QPalette::Base)));
        painter.drawPolygon(mark.data(), static_cast<int>(mark.size()));
    }
}

void TextBox::PaintEmpty(QPainter& painter, const QRect& box, const QPalette& colours) {
    painter.fillRect(box, colours.color(QPalette::Base));
    DrawOutline(painter, box, OutlineColour(colours, Outline::Plain));
}

} // namespace corvanel::ui
