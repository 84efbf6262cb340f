// Text from the calculation core, which speaks UTF-8, for Qt.
#pragma once

#include <QString>
#include <string_view>

namespace corvanel::ui {

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace corvanel::ui
