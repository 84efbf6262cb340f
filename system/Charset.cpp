#include "system/Charset.h"

#include <cerrno>
#include <iconv.h>

namespace corvanel {

namespace {

// iconv_open's value for failure, as it defines it.
const auto NoConverter = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)

bool IsUtf8Name(std::string_view name) {
    return name == "UTF-8" || name == "utf-8" || name == "UTF8" || name == "utf8";
}

// The whole text through one converter, from its initial state, and the converter flushed at
// the end: a stateful or combining character set holds its last character back until then (the
// Vietnamese TCVN5712-1 waits for a combining mark). False where it stopped, a byte left over
// at the end among them.
bool Convert(void* handle, std::string_view text, std::string& out) {
    auto* converter = static_cast<iconv_t>(handle);
    out.clear();
    if (converter == nullptr || converter == NoConverter)
        return false;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    std::string in(text);
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char buffer[4096];
    while (true) {
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        const bool flushing = fromLeft == 0;
        const std::size_t done = flushing ? iconv(converter, nullptr, nullptr, &to, &toLeft)
                                          : iconv(converter, &from, &fromLeft, &to, &toLeft);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (done == static_cast<std::size_t>(-1)) {
            if (errno != E2BIG)
                return false;
        } else if (flushing) {
            return true;
        }
    }
}

} // namespace

Charset::Charset(std::string name) : name_(std::move(name)), utf8_(IsUtf8Name(name_)) {
    if (utf8_)
        return;
    in_ = iconv_open("UTF-8", name_.c_str());
    out_ = iconv_open(name_.c_str(), "UTF-8");
}

Charset::~Charset() {
    for (void* handle : {in_, out_})
        if (handle && static_cast<iconv_t>(handle) != NoConverter)
            iconv_close(static_cast<iconv_t>(handle));
}

bool Charset::Known() const {
    return utf8_ ||
           (static_cast<iconv_t>(in_) != NoConverter && static_cast<iconv_t>(out_) != NoConverter);
}

bool Charset::ToUtf8(std::string_view text, std::string& out) const {
    if (utf8_) {
        out.assign(text);
        return true;
    }
    return Convert(in_, text, out);
}

bool Charset::FromUtf8(std::string_view text, std::string& out) const {
    if (utf8_) {
        out.assign(text);
        return true;
    }
    return Convert(out_, text, out);
}

} // namespace corvanel
