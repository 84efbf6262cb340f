// The program's one window: the wheel picture, the two input boxes, the ring of 66 output boxes,
// the title, the two buttons and two small labels.
#pragma once

#include "CalculateCommand.h"
#include "NumberText.h"
#include "WheelDivisions.h"

#include <QWidget>
#include <array>

class QLineEdit;

namespace corvanel::ui {

class TextBox;

inline constexpr char ApplicationTitle[] = "Corvanel";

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

private:
    void Command1Click();
    void Command2Click();

    NumberLocale locale_;
    std::array<TextBox*, BoxCount + 1> boxes_{}; // by box number; [0] unused
};

} // namespace corvanel::ui
