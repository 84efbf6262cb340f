// corvanel-cli's messages on standard error: a line each, in Chinese, or in English where the
// character set has no Chinese.
#pragma once

#include "cli/Streams.h"
#include "system/Charset.h"
#include "system/Shown.h"

#include <clocale>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace corvanel::cli {

// The program's name, as its messages begin.
inline constexpr std::string_view Program = "corvanel-cli";

// Characters of a refused line that its message quotes.
constexpr std::size_t QuotedLength = 40;

// Messages on standard error, a line each, written at once: in Chinese, or in English where
// the character set has no Chinese.
class Messages {
public:
    explicit Messages(const Charset& charset) : err_(STDERR_FILENO, charset) {}

    void Say(std::string_view chinese, std::string_view english) {
        const std::string prefix = std::string(Program) + ": ";
        if (!err_.Write(prefix + std::string(chinese) + "\n"))
            err_.Write(prefix + std::string(english) + "\n");
        err_.Flush();
    }
    void AtLine(std::uint64_t line, std::string_view chinese, std::string_view english) {
        const std::string n = std::to_string(line);
        Say("第 " + n + " 行：" + std::string(chinese), "line " + n + ": " + std::string(english));
    }
    // A line of the list refused, quoted so that it can be found in a long file.
    void Refused(std::uint64_t line, std::string_view text, std::string_view chinese,
                 std::string_view english) {
        const std::string n = std::to_string(line);
        const std::string quoted = Shown(text, QuotedLength);
        Say("第 " + n + " 行“" + quoted + "”：" + std::string(chinese),
            "line " + n + " \"" + quoted + "\": " + std::string(english));
    }
    // Whether a message could not be written: nothing more can be said, and the run ends.
    bool Broken() const { return err_.Error() != 0; }
    void Failed(std::string_view chinese, std::string_view english, int error) {
        // The system's reason in the user's language and character set: the C library's locale
        // is set only here, where it is needed (numbers never go through it), so a run that
        // goes well does not pay for loading it.
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
        const std::string reason = std::strerror(error);
        Say(std::string(chinese) + "：" + reason, std::string(english) + ": " + reason);
    }

private:
    Output err_;
};

// A line on standard error in ASCII, for where no character set can carry more.
void SayInAscii(std::string_view text);

} // namespace corvanel::cli
