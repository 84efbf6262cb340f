#include "calc/Expression.h"

#include "calc/Utf8.h"

#include <cmath>
#include <cstdlib>
#include <gmp.h>
#include <mpfr.h>
#include <optional>
#include <utility>
#include <vector>

namespace corvanel {

namespace {

// The decimal order a number may have at most, either way: far beyond a double's range (about
// 10^±308), and within what exact arithmetic on a thousand numbers does at once. A number
// larger is beyond the range; one smaller counts as zero, as the number reader reads it.
constexpr long MostExponent = 1000;
// The bits a value's numerator or denominator may take along the way: a value larger still
// (about 10^±4900) is beyond any double's range for good, and arithmetic on it would take long.
constexpr std::size_t MostBits = 16384;

// Whether a value is beyond MostBits.
bool TooLarge(mpq_srcptr value) {
    return mpz_sizeinbase(mpq_numref(value), 2) > MostBits ||
           mpz_sizeinbase(mpq_denref(value), 2) > MostBits;
}

// An exact rational, GMP's, owned.
class Rational {
public:
    Rational() { mpq_init(q_); }
    ~Rational() { mpq_clear(q_); }
    Rational(const Rational&) = delete;
    Rational& operator=(const Rational&) = delete;
    Rational(Rational&& other) noexcept : Rational() { mpq_swap(q_, other.q_); }
    Rational& operator=(Rational&& other) noexcept {
        mpq_swap(q_, other.q_);
        return *this;
    }
    mpq_ptr get() { return q_; }
    mpq_srcptr get() const { return q_; }

private:
    mpq_t q_;
};

// The rational a plain number's text stands for ("-1234.5e-3"), zero where it is smaller than
// 10^-MostExponent; none where it is larger than 10^MostExponent.
std::optional<Rational> RationalOf(std::string_view plain) {
    bool negative = false;
    if (!plain.empty() && plain.front() == '-') {
        negative = true;
        plain.remove_prefix(1);
    }
    std::string digits;
    long exponent = 0;
    std::size_t i = 0;
    bool point = false;
    for (; i < plain.size() && plain[i] != 'e' && plain[i] != 'E'; ++i) {
        if (plain[i] == '.')
            point = true;
        else {
            digits += plain[i];
            exponent -= point ? 1 : 0;
        }
    }
    if (i < plain.size()) { // the exponent: saturated, where only its size matters
        long written = 0;
        bool below = false;
        std::size_t k = i + 1;
        if (k < plain.size() && (plain[k] == '+' || plain[k] == '-'))
            below = plain[k++] == '-';
        for (; k < plain.size(); ++k)
            written = std::min(written * 10 + (plain[k] - '0'), 100 * MostExponent);
        exponent += below ? -written : written;
    }
    const std::size_t first = digits.find_first_not_of('0');
    Rational value;
    if (first == std::string::npos)
        return value; // zero, whatever its exponent
    digits.erase(0, first);
    const long order = exponent + static_cast<long>(digits.size());
    if (order > MostExponent)
        return std::nullopt;
    if (order < -MostExponent)
        return value;
    mpz_set_str(mpq_numref(value.get()), digits.c_str(), 10);
    mpz_t power;
    mpz_init(power);
    mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(std::labs(exponent)));
    if (exponent >= 0)
        mpz_mul(mpq_numref(value.get()), mpq_numref(value.get()), power);
    else
        mpz_set(mpq_denref(value.get()), power);
    mpz_clear(power);
    mpq_canonicalize(value.get());
    if (negative)
        mpq_neg(value.get(), value.get());
    return value;
}

// The double nearest a rational, ties to even, with the subnormals a double has; infinite
// beyond a double's range.
double NearestDouble(const Rational& value) {
    const mpfr_exp_t emin = mpfr_get_emin();
    const mpfr_exp_t emax = mpfr_get_emax();
    // A double's exponents, as MPFR counts them (a mantissa in [1/2, 1)).
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    mpfr_t nearest;
    mpfr_init2(nearest, 53);
    const int rounded = mpfr_set_q(nearest, value.get(), MPFR_RNDN);
    mpfr_subnormalize(nearest, rounded, MPFR_RNDN);
    const double d = mpfr_get_d(nearest, MPFR_RNDN);
    mpfr_clear(nearest);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return d;
}

enum class Kind { Number, Plus, Minus, Times, Divide, Open, Close, End, Other };

struct Token {
    Kind kind = Kind::End;
    std::size_t character = 0; // from 1; 0 for the end
    std::string_view text;     // the characters it was written with
};

// The operator or parenthesis a character writes, in any of its forms; Other for any other.
Kind SymbolOf(char32_t c) {
    if (c >= 0xFF01 && c <= 0xFF5E) // full-width forms: as the ASCII ones
        c -= 0xFEE0;
    switch (c) {
    case '+':
        return Kind::Plus;
    case '-':
    case 0x2212: // −
        return Kind::Minus;
    case '*':
    case 0xD7: // ×
        return Kind::Times;
    case '/':
    case 0xF7: // ÷
        return Kind::Divide;
    case '(':
        return Kind::Open;
    case ')':
        return Kind::Close;
    default:
        return Kind::Other;
    }
}

// The text as tokens: blanks left out; a number is a run of digits, decimal and group
// separators and an exponent, which the number reader then reads whole.
class Tokens {
public:
    Tokens(std::string_view text, const NumberLocale& locale) : text_(text), locale_(locale) {}

    // The next token, taken.
    Token Next() {
        SkipBlanks();
        Token token{Kind::End, 0, {}};
        if (at_ >= text_.size())
            return token;
        token.character = character_;
        const std::size_t start = at_;
        char32_t c = 0;
        const std::size_t length = Decode(at_, c);
        if (length == 0) { // not UTF-8
            token.kind = Kind::Other;
            token.text = text_.substr(at_, 1);
            Take(1);
            return token;
        }
        if (const Kind symbol = SymbolOf(c); symbol != Kind::Other) {
            token.kind = symbol;
            token.text = text_.substr(at_, length);
            Take(length);
            return token;
        }
        if (StartsNumber(at_)) {
            while (at_ < text_.size() && InNumber(at_))
                Take(Decode(at_, c));
            token.kind = Kind::Number;
            token.text = text_.substr(start, at_ - start);
            return token;
        }
        token.kind = Kind::Other;
        token.text = text_.substr(at_, length);
        Take(length);
        return token;
    }

private:
    std::size_t Decode(std::size_t at, char32_t& c) const { return DecodeUtf8(text_, at, c); }
    void Take(std::size_t bytes) {
        at_ += bytes;
        ++character_;
    }
    void SkipBlanks() {
        char32_t c = 0;
        while (at_ < text_.size()) {
            const std::size_t length = Decode(at_, c);
            if (length == 0 || !IsBlank(c))
                return;
            Take(length);
        }
    }
    // The ASCII character a character at a place is read as ('0' for a full-width zero), or 0.
    char AsciiAt(std::size_t at) const {
        char32_t c = 0;
        const std::size_t length = at < text_.size() ? Decode(at, c) : 0;
        if (length == 0)
            return 0;
        if (c < 0x80)
            return static_cast<char>(c);
        return TypedAscii(c, locale_.decimalSeparator == ".");
    }
    std::size_t LengthAt(std::size_t at) const {
        char32_t c = 0;
        return Decode(at, c);
    }
    bool DigitAt(std::size_t at) const {
        const char a = AsciiAt(at);
        return a >= '0' && a <= '9';
    }
    // Whether the character at a place is, or is typed for, an ASCII separator.
    bool TypedFor(std::size_t at, std::string_view separator) const {
        const char a = AsciiAt(at);
        return separator.size() == 1 && a != 0 && a == separator[0];
    }
    // The length of the locale's decimal separator at a place, in any typed form, or 0.
    std::size_t DecimalAt(std::size_t at) const {
        if (text_.substr(at, locale_.decimalSeparator.size()) == locale_.decimalSeparator)
            return locale_.decimalSeparator.size();
        return TypedFor(at, locale_.decimalSeparator) ? LengthAt(at) : 0;
    }
    // The length of a group separator, in any form the locale takes, at a place, or 0.
    std::size_t GroupAt(std::size_t at) const {
        const std::size_t length = at < text_.size() ? LengthAt(at) : 0;
        if (length == 0)
            return 0;
        const char a = AsciiAt(at);
        const bool typed = a != 0 && IsGroupSeparatorForm(std::string_view(&a, 1), locale_);
        return typed || IsGroupSeparatorForm(text_.substr(at, length), locale_) ? length : 0;
    }
    bool StartsNumber(std::size_t at) const {
        if (DigitAt(at))
            return true;
        const std::size_t decimal = DecimalAt(at);
        return decimal > 0 && DigitAt(at + decimal);
    }
    // Whether the character at a place goes on the number before it: a digit, a separator
    // with a digit after it, or an exponent's e and its sign, before a digit.
    bool InNumber(std::size_t at) const {
        if (DigitAt(at) || DecimalAt(at) > 0)
            return true;
        if (const std::size_t group = GroupAt(at); group > 0)
            return DigitAt(at + group);
        const char a = AsciiAt(at);
        if (a == 'e' || a == 'E') {
            std::size_t next = at + LengthAt(at);
            if (AsciiAt(next) == '+' || AsciiAt(next) == '-')
                next += LengthAt(next);
            return DigitAt(next);
        }
        if ((a == '+' || a == '-') && at > 0) { // the exponent's sign, just after its e
            std::size_t before = at - 1;
            while (before > 0 && (static_cast<unsigned char>(text_[before]) & 0xC0) == 0x80)
                --before;
            const char e = AsciiAt(before);
            return (e == 'e' || e == 'E') && DigitAt(at + LengthAt(at));
        }
        return false;
    }

    std::string_view text_;
    const NumberLocale& locale_;
    std::size_t at_ = 0;
    std::size_t character_ = 1;
};

// The reading and the exact evaluation at once, by recursive descent:
//   sum     = product { ("+" | "-") product }
//   product = factor { ("*" | "/") factor }
//   factor  = [ "+" | "-" ] ( number | "(" sum ")" )
class Reader {
public:
    Reader(std::string_view text, const NumberLocale& locale)
        : tokens_(text, locale), locale_(locale) {
        Advance();
    }

    std::variant<double, ExpressionError> Value() {
        std::optional<Rational> value = Sum();
        if (value && next_.kind == Kind::Close)
            Fail(ExpressionFault::MissingOpening, next_);
        else if (value && next_.kind != Kind::End)
            Fail(AfterOperand(), next_);
        if (error_ || !value) // Sum gives no value but with its fault
            return error_.value_or(ExpressionError{});
        const double d = NearestDouble(*value);
        if (!std::isfinite(d))
            return ExpressionError{ExpressionFault::OutOfRange, 0, {}};
        return d;
    }

private:
    void Advance() {
        previous_ = next_.kind;
        next_ = tokens_.Next();
    }
    // What is wrong with the token after a number or ")" where no operator comes.
    ExpressionFault AfterOperand() const {
        return next_.kind == Kind::Other ? ExpressionFault::NotInExpression
                                         : ExpressionFault::MissingOperator;
    }
    static bool IsOperator(Kind kind) {
        return kind == Kind::Plus || kind == Kind::Minus || kind == Kind::Times ||
               kind == Kind::Divide;
    }
    std::nullopt_t Fail(ExpressionFault fault, const Token& at) {
        if (!error_)
            error_ = ExpressionError{fault, at.character, std::string(at.text)};
        return std::nullopt;
    }
    std::nullopt_t Fail(ExpressionFault fault) {
        if (!error_)
            error_ = ExpressionError{fault, 0, {}};
        return std::nullopt;
    }

    std::optional<Rational> Sum() {
        std::optional<Rational> sum = Product();
        while (sum && (next_.kind == Kind::Plus || next_.kind == Kind::Minus)) {
            const bool plus = next_.kind == Kind::Plus;
            Advance();
            const std::optional<Rational> term = Product();
            if (!term)
                return std::nullopt;
            (plus ? mpq_add : mpq_sub)(sum->get(), sum->get(), term->get());
            if (TooLarge(sum->get()))
                return Fail(ExpressionFault::OutOfRange);
        }
        return sum;
    }

    std::optional<Rational> Product() {
        std::optional<Rational> product = Factor();
        while (product && (next_.kind == Kind::Times || next_.kind == Kind::Divide)) {
            const bool times = next_.kind == Kind::Times;
            Advance();
            const std::optional<Rational> factor = Factor();
            if (!factor)
                return std::nullopt;
            if (!times && mpq_sgn(factor->get()) == 0)
                return Fail(ExpressionFault::DivisionByZero);
            (times ? mpq_mul : mpq_div)(product->get(), product->get(), factor->get());
            if (TooLarge(product->get()))
                return Fail(ExpressionFault::OutOfRange);
        }
        return product;
    }

    std::optional<Rational> Factor() {
        bool negative = false;
        if (next_.kind == Kind::Plus || next_.kind == Kind::Minus) {
            negative = next_.kind == Kind::Minus;
            Advance();
        }
        std::optional<Rational> value = Primary();
        if (value && negative)
            mpq_neg(value->get(), value->get());
        return value;
    }

    std::optional<Rational> Primary() {
        const Token token = next_;
        switch (token.kind) {
        case Kind::Number:
            return Number(token);
        case Kind::Open:
            return Parenthesised(token);
        case Kind::Plus:
        case Kind::Minus:
        case Kind::Times:
        case Kind::Divide:
            return Fail(IsOperator(previous_) ? ExpressionFault::TwoOperators
                                              : ExpressionFault::MissingOperand,
                        token);
        case Kind::Close:
        case Kind::End:
            return Fail(ExpressionFault::MissingOperand, token);
        case Kind::Other:
            return Fail(ExpressionFault::NotInExpression, token);
        }
        return std::nullopt;
    }

    std::optional<Rational> Number(const Token& token) {
        if (++numbers_ > MostNumbers)
            return Fail(ExpressionFault::TooManyNumbers);
        const std::optional<std::string> plain = PlainNumber(token.text, locale_);
        if (!plain)
            return Fail(ExpressionFault::NotANumber, token);
        std::optional<Rational> value = RationalOf(*plain);
        if (!value)
            return Fail(ExpressionFault::OutOfRange);
        Advance();
        return value;
    }

    std::optional<Rational> Parenthesised(const Token& open) {
        if (++depth_ > MostNesting)
            return Fail(ExpressionFault::TooDeep);
        Advance();
        std::optional<Rational> value = Sum();
        if (!value)
            return std::nullopt;
        if (next_.kind != Kind::Close)
            return Fail(next_.kind == Kind::End ? ExpressionFault::Unclosed : AfterOperand(),
                        next_.kind == Kind::End ? open : next_);
        --depth_;
        Advance();
        return value;
    }

    Tokens tokens_;
    const NumberLocale& locale_;
    Token next_;
    Kind previous_ = Kind::End;
    int depth_ = 0;
    int numbers_ = 0;
    std::optional<ExpressionError> error_;
};

} // namespace

bool WrittenAsExpression(std::string_view text, const NumberLocale& locale) {
    Tokens tokens(text, locale);
    Token token = tokens.Next();
    if (token.kind == Kind::Plus || token.kind == Kind::Minus)
        token = tokens.Next(); // a sign at the start writes a number
    for (; token.kind != Kind::End; token = tokens.Next())
        if (token.kind != Kind::Number && token.kind != Kind::Other)
            return true;
    return false;
}

std::variant<double, ExpressionError> ExpressionValue(std::string_view text,
                                                      const NumberLocale& locale) {
    return Reader(text, locale).Value();
}

} // namespace corvanel
