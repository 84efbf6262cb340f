// The command line's parts on their own: how a list line is split into its two numbers, how the
// options are read, and how the standard streams are read and written. CliTest runs the program
// itself, for its statuses and streams.
#include "cli/Lines.h"
#include "cli/Options.h"
#include "cli/Streams.h"
#include "system/Charset.h"
#include "system/WriteAll.h"
#include "tests/TestLocales.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace corvanel;
using namespace corvanel::cli;

TEST(SplitLine, TabsSemicolonsOrBlanksSeparateTheNumbers) {
    struct Case {
        const char* line;
        int count;
        const char* x;
        const char* y;
    };
    const Case cases[] = {
        {"1 2", 2, "1", "2"},       {"  1   2  ", 2, "1", "2"},
        {"1\t2", 2, "1", "2"},      {"1;2", 2, "1", "2"},
        {"1 ; 2", 2, "1", "2"}, // blanks around a semicolon left out
        {"1;2;", 2, "1", "2"},  // empty fields at the end, as spreadsheets write them
        {"1\t2\t\t", 2, "1", "2"},  {";2", 2, "", "2"}, // an empty field is an empty input
        {"1;;2", 3, "1", ""},                           // three fields
        {";;", 0, "", ""},                              // empty fields alone: no numbers
        {"\t\t", 0, "", ""},        {"", 0, "", ""},
        {"1 2 3", 3, "1", "2"},     {"7", 1, "7", ""},
        {"1\u00a02", 2, "1", "2"}, // the blanks the number reader skips
        {"1\u30002", 2, "1", "2"},  {"1\f2", 2, "1", "2"},
        {"1,5;2", 2, "1,5", "2"},   // a comma is no separator
        {"\xff 2", 2, "\xff", "2"}, // a byte that is not UTF-8 stays in its field
    };
    for (const Case& c : cases) {
        const Fields fields = SplitLine(c.line);
        EXPECT_EQ(fields.count, c.count) << c.line;
        if (fields.count >= 1) {
            EXPECT_EQ(fields.x, c.x) << c.line;
        }
        if (fields.count >= 2) {
            EXPECT_EQ(fields.y, c.y) << c.line;
        }
    }
}

namespace {

struct Parsed {
    std::optional<Options> options;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& args,
             const NumberLocale& locale = corvanel::testing::Plain) {
    Parsed parsed;
    parsed.options = ParseArguments(args, Format::Csv, locale, parsed.error);
    return parsed;
}

} // namespace

TEST(ParseArguments, TakesWhatUsersType) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> operands;
    };
    const Case cases[] = {
        {{"1", "360"}, {"1", "360"}},
        {{"-3"}, {"-3"}}, // a negative number, not an option
        {{"-.5", "1"}, {"-.5", "1"}},
        {{"-５"}, {"-５"}},                 // full-width digits read as digits
        {{"-。5"}, {"-。5"}},               // the ideographic full stop as the point
        {{"--", "-3", "-x"}, {"-3", "-x"}}, // after "--", operands
        {{"-"}, {"-"}},
        {{"--decimal=,", "-,5"}, {"-,5"}}, // with the decimal given
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        ASSERT_TRUE(parsed.options) << c.args[0] << ": " << parsed.error;
        EXPECT_EQ(parsed.options->operands, c.operands) << c.args[0];
    }
    EXPECT_EQ(Parse({"-,5"}, corvanel::testing::German).options->operands,
              std::vector<std::string>{"-,5"}); // the locale's decimal
    // A minus and a point is a number's start whatever the locale, even where it does not read
    // it: refused then as a number, not taken for an option.
    EXPECT_TRUE(Parse({"-.5", "1"}, corvanel::testing::German).options);
    EXPECT_EQ(Parse({"--form", "json", "1"}).options->format, Format::Json); // a start of a name
    EXPECT_EQ(Parse({"--format=table", "1"}).options->format, Format::Table);
    EXPECT_EQ(Parse({"--decimal", ",", "1,5"}).options->decimal, std::optional<std::string>(","));
    EXPECT_TRUE(Parse({"-h"}).options->help);
    EXPECT_TRUE(Parse({"--vers"}).options->version);
}

TEST(ParseArguments, SaysWhatItRefused) {
    struct Case {
        std::vector<std::string> args;
        const char* error; // its start
    };
    const Case cases[] = {
        {{"-xh"}, "未知选项“-x”"}, // the letter itself, in a group
        {{"--format", "json", "-xy", "1"}, "未知选项“-x”"},
        {{"-x"}, "未知选项“-x”"},
        {{"--colour", "1"}, "未知选项“--colour”"},
        {{"--help=1"}, "选项“--help”不带值"},
        {{"1", "--decimal"}, "选项“--decimal”需要一个值"},
        {{"--decimal=", "1"}, "选项“--decimal”需要一个值"},
        {{"--decimal=;", "1"}, "小数点“;”不可用"},
        {{"--decimal=12", "1"}, "小数点“12”不可用"},
        {{"--format=xml", "1"}, "未知格式“xml”"},
        {{"1", "2", "3"}, "多于两个数值"},
        {{}, "请给出 X"},
        {{"-", "1"}, "请给出 X"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = Parse(c.args);
        EXPECT_FALSE(parsed.options) << c.error;
        EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << parsed.error;
    }
    // The currency as the reading takes it: the yen in either width.
    const NumberLocale yen{".", ",", "¥"};
    EXPECT_EQ(Parse({"--decimal=￥", "1"}, yen).error.rfind("小数点“￥”不可用：它是货币符号", 0),
              0u);
}

namespace {

// The lines a reader gives for these bytes, each as "line", "TOO LONG", "NOT TEXT" or "FAILED",
// up to the end; written in pieces a pause apart, so that each piece comes in reads of its own.
std::vector<std::string> LinesOf(const std::vector<std::string>& pieces) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {"no pipe"};
    std::thread writer([&] {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0) // after the reader has read what came before
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            corvanel::WriteAll(fds[1], pieces[i].data(), pieces[i].size());
        }
        ::close(fds[1]);
    });
    std::vector<std::string> lines;
    LineReader reader(fds[0]);
    for (std::string_view line;;) {
        const LineReader::Status status = reader.Next(line);
        if (status == LineReader::Status::End)
            break;
        lines.push_back(status == LineReader::Status::Line      ? std::string(line)
                        : status == LineReader::Status::TooLong ? "TOO LONG"
                        : status == LineReader::Status::NotText ? "NOT TEXT"
                                                                : "FAILED");
        if (status == LineReader::Status::NotText || status == LineReader::Status::Failed)
            break;
    }
    writer.join();
    ::close(fds[0]);
    return lines;
}

std::vector<std::string> LinesOf(const std::string& bytes) {
    return LinesOf(std::vector<std::string>{bytes});
}

} // namespace

// A line of exactly the bound, its CR at the end of one read and its LF in the next, is one
// line, as it is where both come at once; one byte more is too long either way.
TEST(LineReader, ALineOfTheBoundIsOneLineWhereverItsEndIsSplit) {
    const std::string most(LineReader::MaxLine, '7');
    EXPECT_EQ(LinesOf({most + "\r", "\n2 3\n"}), (std::vector<std::string>{most, "2 3"}));
    EXPECT_EQ(LinesOf({most + "\r\n2 3\n"}), (std::vector<std::string>{most, "2 3"}));
    EXPECT_EQ(LinesOf({most + "7\r", "\n2 3\n"}), (std::vector<std::string>{"TOO LONG", "2 3"}));
}

// Lines as the list reads them: LF or CRLF ends, a last line without one, a byte-order mark at
// the start only, a line past the bound skipped to its end, a NUL in one taken for no text.
TEST(LineReader, GivesTheLinesOfAnyInput) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(LinesOf("1\t2\n3\r\n4"), (Lines{"1\t2", "3", "4"}));
    EXPECT_EQ(LinesOf("\xEF\xBB\xBF"
                      "1\n\xEF\xBB\xBF"
                      "2\n"),
              (Lines{"1", "\xEF\xBB\xBF"
                          "2"}));
    EXPECT_EQ(LinesOf("\n\n"), (Lines{"", ""}));
    EXPECT_EQ(LinesOf(""), Lines{});
    const std::string longest(LineReader::MaxLine, '7');
    EXPECT_EQ(LinesOf(longest + "\n1\n"), (Lines{longest, "1"}));
    EXPECT_EQ(LinesOf(longest + "7\n1\n"), (Lines{"TOO LONG", "1"}));
    EXPECT_EQ(LinesOf(longest + "7\r\n1"), (Lines{"TOO LONG", "1"}));
    std::string binary = longest;
    binary[10] = '\0';
    EXPECT_EQ(LinesOf(binary + "7\n1\n"), Lines{"NOT TEXT"});
}

// What Output writes: the text whole, in blocks, once flushed; after a failed write nothing
// more, and the reason kept.
TEST(Output, WritesEverythingOrSaysWhyNot) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const corvanel::Charset utf8("UTF-8");
    std::string read;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            read.append(buffer, static_cast<std::size_t>(n));
    });
    {
        Output out(fds[1], utf8);
        const std::string line(1000, 'x');
        for (int i = 0; i < 300; ++i) // past several blocks
            EXPECT_TRUE(out.Write(line + "\n"));
        EXPECT_TRUE(out.Close());
    }
    reader.join();
    ::close(fds[0]);
    EXPECT_EQ(read.size(), 300u * 1001u);

    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]); // no reader: the write fails with EPIPE (SIGPIPE ignored here)
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    Output broken(fds[1], utf8);
    broken.Write("1\n");
    EXPECT_FALSE(broken.Flush());
    EXPECT_EQ(broken.Error(), EPIPE);
    EXPECT_FALSE(broken.Flush()); // and stays failed
    ::close(fds[1]);
    std::signal(SIGPIPE, previous);
}

// A write into a pipe that signals interrupt, as a reader stopped and continued makes them
// (Ctrl+Z, fg), the handler set without SA_RESTART: short writes and EINTR by the hundred,
// and the bytes read are the bytes sent, in order.
TEST(WriteAll, GoesOnFromWhereASignalStoppedIt) {
    struct sigaction quiet = {};
    quiet.sa_handler = [](int) {};
    struct sigaction previous = {};
    ASSERT_EQ(::sigaction(SIGUSR1, &quiet, &previous), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::string sent(4 << 20, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7 % 251);
    std::string got;
    std::thread reader([&] {
        char block[4096];
        for (ssize_t n; (n = ::read(fds[0], block, sizeof block)) != 0;) {
            if (n > 0)
                got.append(block, static_cast<std::size_t>(n));
            if (got.size() % (64 << 10) < sizeof block)
                std::this_thread::sleep_for(std::chrono::microseconds(200)); // a slow reader
        }
    });
    const pthread_t writer = ::pthread_self();
    std::atomic<bool> writing{true};
    std::thread signaller([&] {
        while (writing) {
            ::pthread_kill(writer, SIGUSR1);
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    });
    EXPECT_EQ(corvanel::WriteAll(fds[1], sent.data(), sent.size()), 0);
    writing = false;
    signaller.join();
    ::close(fds[1]);
    reader.join();
    ::close(fds[0]);
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_EQ(got.size(), sent.size());
    EXPECT_TRUE(got == sent);
}

// Every byte written, the last one too; a pipe asked to hold PipeRoom holds it, where the
// system lets a process ask that much.
TEST(WriteAll, WritesTheLastByteAndWidensAPipe) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    EXPECT_EQ(corvanel::WriteAll(fds[1], "7", 1), 0);
    EXPECT_EQ(corvanel::WriteAll(fds[1], "89", 2), 0);
    char read[4] = {};
    EXPECT_EQ(::read(fds[0], read, sizeof read), 3);
    EXPECT_EQ(std::string(read, 3), "789");
    const corvanel::Charset utf8("UTF-8");
    Output(fds[1], utf8).WidenPipe();
    const int room = ::fcntl(fds[1], F_GETPIPE_SZ);
    ::close(fds[0]);
    ::close(fds[1]);
    // How large a pipe an unprivileged process may ask for; root may ask any size.
    int most = 0;
    if (std::FILE* limit = std::fopen("/proc/sys/fs/pipe-max-size", "r")) {
        if (std::fscanf(limit, "%d", &most) != 1)
            most = 0;
        std::fclose(limit);
    }
    if (::geteuid() != 0 && most < PipeRoom)
        GTEST_SKIP() << "this system lets a process ask for a pipe of " << most << " bytes";
    EXPECT_EQ(room, PipeRoom);
}
