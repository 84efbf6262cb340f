#include "cli/Run.h"

#include "calc/Ring.h"
#include "calc/RingTable.h"
#include "calc/WheelDivisions.h"
#include "cli/Lines.h"
#include "cli/Messages.h"
#include "cli/Options.h"
#include "cli/RingWriter.h"
#include "cli/Streams.h"
#include "system/Charset.h"
#include "system/EnvironmentLocale.h"
#include "system/Shown.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

namespace corvanel::cli {

namespace {

constexpr std::string_view Version = CORVANEL_VERSION;
// The headings a table or CSV carries besides numbers: a character set must have them.
std::string Headings() {
    std::string all;
    for (std::string_view heading : RingsColumns)
        all += heading;
    return all;
}

constexpr std::string_view Usage = R"(用法：corvanel-cli [选项]... X [Y]
　或：corvanel-cli [选项]... -
按 Corvanel 窗口的算法输出轮盘 {divisions} 个分度的结果：每个分度的度数、比例 f、
X × (1 + f) 和 Y × f，均保留三位小数。省略 Y 时 Y 为 0。X 和 Y 也可以是算式，
如 1234.5-987.25：可用 + - * / 和括号，精确计算。
用 - 时从标准输入逐行读取“X [Y]”，两数之间用空白、制表符或分号分隔，每行
输出一组结果；无效的行在标准错误上报告（附行号），其余行照常输出。

  --format=格式     table（终端上的默认）、csv（其他情况的默认）或 json
  --decimal=字符    读写数字所用的小数点，代替区域设置（LC_NUMERIC）中的小数点
  -h, --help        显示此帮助并退出
      --version     显示版本并退出

数字按区域设置 LC_NUMERIC 的小数点和千位分隔符读写（货币符号取自
LC_MONETARY），与窗口相同。CSV 为一张表：表头一行，然后每个分度一行，每行
带有其输入 X 和 Y；小数点为逗号时字段以分号分隔。JSON 中的数值为 JSON 数字；
用 - 时每行一个对象。

退出状态：0 全部成功；1 有输入不是数字或超出范围；2 命令行无法理解，区域设置
的字符集无法显示输出，或区域设置因内存不足无法载入；3 读取或写入失败，或内存
不足。
)";

// The usage with the wheel's count of divisions put in.
std::string UsageText() {
    std::string text(Usage);
    constexpr std::string_view Divisions = "{divisions}";
    text.replace(text.find(Divisions), Divisions.size(), std::to_string(DivisionCount));
    return text;
}

// The usage in English, for a character set that has no Chinese.
constexpr std::string_view UsageInEnglish = R"(Usage: corvanel-cli [OPTION]... X [Y]
  or:  corvanel-cli [OPTION]... -
Print the ring of results the Corvanel window shows for X and Y (Y is 0 if left
out): each division's degrees, fraction f, X * (1 + f) and Y * f, with three
decimals. X and Y may be arithmetic, 1234.5-987.25: + - * / and parentheses,
computed exactly. With -, one "X [Y]" pair a line from standard input.
Options: --format=table|csv|json, --decimal=CHAR, --help, --version.
Exit status: 0 all went well, 1 an input was refused, 2 bad usage, a character
set that cannot show the output or a locale not loaded for want of memory,
3 reading or writing failed, or memory ran out.
)";

// Whether a descriptor is open. One that is not is given /dev/null, so that no file the program
// opens later takes its number; the program still reports the first read or write on it.
bool KeepOpen(int fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
        return true;
    const int placeholder = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (placeholder >= 0 && placeholder != fd) {
        dup2(placeholder, fd);
        ::close(placeholder);
    }
    return false;
}

class Run {
public:
    Run(const EnvironmentLocale& env, const Charset& charset, bool stdinOpen, bool stdoutOpen)
        : env_(env), charset_(charset), out_(STDOUT_FILENO, charset), say_(charset),
          stdinOpen_(stdinOpen), stdoutOpen_(stdoutOpen) {
        out_.WidenPipe();
    }

    int Main(int argc, char* argv[]) {
        std::vector<std::string> args;
        for (int i = 1; i < argc; ++i) {
            std::string arg;
            if (!charset_.ToUtf8(argv[i], arg))
                arg = argv[i]; // not text of the character set: refused where it is read
            args.push_back(std::move(arg));
        }
        std::string error;
        const Format byDefault = interactive_ ? Format::Table : Format::Csv;
        const std::optional<Options> options = ParseArguments(args, byDefault, env_.numbers, error);
        if (!options) {
            say_.Say(error + "\n请用“" + std::string(Program) + " --help”查看用法。",
                     "the command line was not understood; see corvanel-cli --help");
            return Reported(BadUsage);
        }
        if (options->help || options->version) {
            if (!options->help)
                out_.Write(std::string(Program) + ' ' + std::string(Version) + '\n');
            else if (!out_.Write(UsageText())) // a character set without Chinese
                out_.Write(UsageInEnglish);
            return Finish(0);
        }
        // A locale there but not loaded (memory ran out) is never read as another.
        if (const LocaleWarning unloaded = UnloadedLocalesError(env_); !unloaded.chinese.empty()) {
            say_.Say(unloaded.chinese, unloaded.english);
            return Reported(BadUsage);
        }
        if (const LocaleWarning warning = MissingLocalesWarning(env_); !warning.chinese.empty())
            say_.Say(warning.chinese, warning.english);
        const NumberLocale locale =
            options->decimal ? WithDecimalSeparator(env_.numbers, *options->decimal) : env_.numbers;
        std::string shown;
        if (options->format != Format::Json && !charset_.FromUtf8(Headings(), shown)) {
            say_.Say(
                "此区域设置的字符集 " + charset_.Name() +
                    " 没有表头所需的汉字；请使用 UTF-8 或 GB18030 的区域设置，或 --format json",
                "the character set " + charset_.Name() +
                    " of this locale has no Chinese characters for the headings; use a "
                    "UTF-8 or GB18030 locale, or --format json");
            return Reported(BadUsage);
        }
        RingWriter writer(out_, options->format, options->Batch(), locale);
        return options->Batch() ? Batch(writer, locale) : One(writer, *options, locale);
    }

private:
    int One(RingWriter& writer, const Options& options, const NumberLocale& locale) {
        const std::string& x = options.operands[0];
        const std::string y = options.operands.size() == 2 ? options.operands[1] : "";
        std::variant<Ring, Refusal> outcome = writer.RingOf(x, y, locale);
        if (const Refusal* refusal = std::get_if<Refusal>(&outcome)) {
            const RefusalWords words = WordsOf(*refusal, locale);
            say_.Say(words.chinese, words.english);
            return say_.Broken() ? InputOutputFailed : BadInput;
        }
        writer.Add(std::get<Ring>(outcome));
        return Finish(0);
    }

    int Batch(RingWriter& writer, const NumberLocale& locale) {
        LineReader reader(STDIN_FILENO);
        if (!stdinOpen_) {
            say_.Failed("读取标准输入失败", "cannot read standard input", EBADF);
            return InputOutputFailed;
        }
        int status = 0;
        std::string converted;
        const std::string limit = std::to_string(LineReader::MaxLine >> 20) + " MiB";
        while (out_.Error() == 0 && !say_.Broken()) {
            std::string_view line;
            const LineReader::Status read = reader.Next(line);
            if (read == LineReader::Status::End)
                break;
            if (read == LineReader::Status::Failed) {
                Finish(0);
                say_.Failed("读取标准输入失败", "cannot read standard input", reader.Error());
                return InputOutputFailed;
            }
            if (read == LineReader::Status::TooLong) {
                say_.AtLine(reader.Number(), "行太长（超过 " + limit + "），已跳过",
                            "the line is longer than " + limit + "; skipped");
                status = BadInput;
                continue;
            }
            if (read == LineReader::Status::NotText) {
                say_.AtLine(reader.Number(),
                            "行太长（超过 " + limit + "）且含有空字节：输入不是文本，停止读取",
                            "the line is longer than " + limit +
                                " and holds NUL bytes: the input is not text; stopped");
                status = BadInput;
                break;
            }
            if (!charset_.IsUtf8()) {
                if (!charset_.ToUtf8(line, converted)) {
                    say_.Refused(reader.Number(), line,
                                 "不是此区域设置的字符集 " + charset_.Name() + " 中的文本",
                                 "not text of this locale's character set " + charset_.Name());
                    status = BadInput;
                    continue;
                }
                line = converted;
            }
            status = std::max(status, Line(writer, reader.Number(), line, locale));
            // On a terminal each ring is shown once its line is read, not a block at a time.
            if (interactive_)
                out_.Flush();
        }
        // Standard error gone: the run ends, as it does where standard output is.
        return say_.Broken() ? InputOutputFailed : Finish(status);
    }

    // One line of the list: its ring, or its message.
    int Line(RingWriter& writer, std::uint64_t number, std::string_view line,
             const NumberLocale& locale) {
        const Fields fields = SplitLine(line);
        if (fields.count == 0)
            return 0;
        if (fields.count > 2) {
            say_.Refused(number, line, "多于两个数值", "more than two numbers");
            return BadInput;
        }
        const std::variant<Ring, Refusal> outcome = writer.RingOf(fields.x, fields.y, locale);
        if (const Refusal* refusal = std::get_if<Refusal>(&outcome)) {
            const RefusalWords words = WordsOf(*refusal, locale);
            say_.Refused(number, line, words.chinese, words.english);
            return BadInput;
        }
        writer.Add(std::get<Ring>(outcome));
        return 0;
    }

    // Writes out the output and closes it; a failure is reported and ends with its own status.
    // A reader that has gone (a closed pipe, EPIPE: SIGPIPE is ignored) ends the run with that
    // status and no message, as the reader left on purpose (head).
    int Finish(int status) {
        const bool written = stdoutOpen_ ? out_.Close() : false;
        if (written)
            return Reported(status);
        if (stdoutOpen_ && out_.Error() == EPIPE)
            return InputOutputFailed;
        say_.Failed("写入标准输出失败", "cannot write standard output",
                    stdoutOpen_ ? out_.Error() : EBADF);
        return InputOutputFailed;
    }

    // A status, unless a message could not be written: failing to report is a failure to write.
    int Reported(int status) const { return say_.Broken() ? InputOutputFailed : status; }

    const EnvironmentLocale& env_;
    const Charset& charset_;
    Output out_;
    Messages say_;
    bool stdinOpen_;
    bool stdoutOpen_;
    bool interactive_ = isatty(STDOUT_FILENO) == 1;
};

// Memory kept back from the start and let go when an allocation first fails: the C++ library
// then has the room to throw that failure (std::bad_alloc), which the run reports as any other.
// Where even that is gone, the message is written as it stands and the run ends there, never
// in std::terminate for want of room for the exception.
constexpr std::size_t ReserveBytes = std::size_t{64} * 1024;
void* reserve = nullptr;
constexpr std::string_view OutOfMemory = "out of memory";

void WhenOutOfMemory() {
    if (reserve) {
        std::free(reserve);
        reserve = nullptr;
        throw std::bad_alloc();
    }
    constexpr std::string_view line = "corvanel-cli: out of memory\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
    std::_Exit(InputOutputFailed);
}

} // namespace

int RunProgram(int argc, char* argv[]) {
    reserve = std::malloc(ReserveBytes);
    std::set_new_handler(WhenOutOfMemory);
    // A closed pipe is a write that fails (EPIPE), reported by the exit status whatever the
    // caller set SIGPIPE to; so is a file past the shell's size limit (EFBIG, ulimit -f).
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    const bool stdinOpen = KeepOpen(STDIN_FILENO);
    const bool stdoutOpen = KeepOpen(STDOUT_FILENO);
    KeepOpen(STDERR_FILENO);
    try {
        const EnvironmentLocale env = ReadEnvironmentLocale();
        // The C and POSIX locales have the character set ASCII, through which UTF-8 passes as
        // it is, as other programs pass it.
        const bool ascii = env.characterSet == "ANSI_X3.4-1968" || env.characterSet.empty();
        const Charset charset(ascii ? "UTF-8" : env.characterSet);
        if (!charset.Known()) {
            SayInAscii("the character set " + Shown(env.characterSet) +
                       " of this locale is unknown to the system; use a UTF-8 locale");
            return BadUsage;
        }
        return Run(env, charset, stdinOpen, stdoutOpen).Main(argc, argv);
    } catch (const std::bad_alloc&) {
        SayInAscii(OutOfMemory);
        return InputOutputFailed;
    }
}

} // namespace corvanel::cli
