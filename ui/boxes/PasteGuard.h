// What may be pasted into a line edit, whichever way the paste comes.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

namespace corvanel::ui {

class EditLimits;

// Watches an editable line edit's pastes: Ctrl+V or Shift+Insert, the middle button's
// selection (where the system has one), a drop; a menu's 粘贴 offers its text to Offer. A paste
// that would make the text longer than the edit holds (its maxLength) is refused whole, with a
// message naming the edit (its accessible name, else its object name) and its limit, never cut
// there unseen; else the function given to WhenPasting may take it; else the edit's limits see
// it before it is made (EditLimits::TakePaste). A read-only edit is left alone.
class PasteGuard : public QObject {
public:
    // The edit's child, gone with it; limits: the edit's own.
    PasteGuard(QLineEdit* edit, EditLimits& limits);

    // Called with a text about to be pasted: true where it took the text itself, and then the
    // edit pastes nothing.
    void WhenPasting(std::function<bool(const QString&)> take);

    // A text about to be pasted, in place of the selection: true where it has been dealt with
    // (refused, or taken), and the edit is to paste nothing.
    bool Offer(const QString& pasted);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edit_;
    EditLimits& limits_;
    std::function<bool(const QString&)> take_;
};

} // namespace corvanel::ui
