// Text in the environment's character set, to and from UTF-8, by the C library's iconv.
#pragma once

#include <string>
#include <string_view>

namespace corvanel {

class Charset {
public:
    // The character set by its name ("UTF-8", "ISO-8859-15", "GB18030").
    explicit Charset(std::string name);
    ~Charset();
    Charset(const Charset&) = delete;
    Charset& operator=(const Charset&) = delete;

    const std::string& Name() const { return name_; }
    // Whether it is UTF-8, in which the program works: then nothing is converted.
    bool IsUtf8() const { return utf8_; }
    // Whether the C library can convert between it and UTF-8.
    bool Known() const;

    // The text of the character set as UTF-8; false where it is not text of the set.
    bool ToUtf8(std::string_view text, std::string& out) const;
    // UTF-8 text in the character set; false where it holds a character the set lacks.
    bool FromUtf8(std::string_view text, std::string& out) const;

private:
    std::string name_;
    bool utf8_;
    void* in_ = nullptr;  // iconv from the set to UTF-8
    void* out_ = nullptr; // and back
};

} // namespace corvanel
