// The program's one window: the wheel picture, the two input boxes, the ring of 66 output boxes,
// the title, the two buttons and two small labels.
#pragma once

#include "CalculateCommand.h"
#include "NumberText.h"
#include "Ring.h"
#include "WheelDivisions.h"

#include <QWidget>
#include <array>
#include <optional>

class QLineEdit;
class QPushButton;

namespace corvanel::ui {

class RingExport;
class TextBox;

class Form1 : public QWidget, public WindowView {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // WindowView
    std::string GetBoxText(std::string_view box) override;
    void SetBoxText(std::string_view box, std::string_view text) override;
    void ShowMessage(std::string_view text) override;
    void SelectBox(std::string_view box) override;

    // Text1 ... Text68 by number; null for any other number.
    QLineEdit* Box(int number) const;

    // The ring of the last press that gave one; null before the first. A refused press leaves
    // it, as it leaves the boxes.
    const Ring* LastRing() const { return ring_ ? &*ring_ : nullptr; }

    // Copying, saving and printing the ring, and the About box, made on first use.
    RingExport& Export();

protected:
    // The right-click menu of the picture and the window's background (the boxes have their own),
    // and Ctrl+Shift+C anywhere in the window.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Command1Click();
    void Command2Click();

    // The start-up's rest, once the first frame is painted: the output boxes, and the window's
    // icon, which the X11 platform draws at every size as soon as it is set (7 % of the
    // start-up there).
    void FinishStartUp();
    // Makes the output boxes, Text3 ... Text68, where the stand-in that paints them before
    // is, unless they are made already.
    void MakeOutputBoxes();
    // Box 1 ... 68, made.
    TextBox* MadeBox(int number) const;

    NumberLocale locale_;
    std::optional<Ring> ring_;
    RingExport* export_ = nullptr;
    QWidget* wheel_ = nullptr;
    std::array<TextBox*, BoxCount + 1> boxes_{}; // by box number; [0] unused
    QPushButton* command1_ = nullptr;
    QWidget* emptyBoxes_ = nullptr; // stands in for the output boxes until they are made
};

} // namespace corvanel::ui
