#include "ui/boxes/ShortNumber.h"

#include <algorithm>
#include <vector>

namespace corvanel::ui {

namespace {

constexpr QChar ThinSpace(0x2009);
// Significant digits a scientific form shows at most: a double's results hold 15.
constexpr qsizetype MostSignificant = 15;
// Integer digits past which a value is grouped for reading: a million and up.
constexpr qsizetype GroupedFrom = 6;
// Lines of digits ValueForReading shows at most, and the digits past which a value is also given
// in its scientific form.
constexpr qsizetype ReadLines = 3;
constexpr qsizetype SummarisedFrom = 40;
// Characters of a value that are grouped for reading at most: more than the lines show.
constexpr qsizetype ReadLength = 400;

bool AllDigits(const QString& text) {
    for (QChar c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A number of many digits in its scientific form of at most 15 significant digits, with "≈"
// where that drops digits that are not zeros; none for a shorter number or any other text.
std::optional<QString> ScientificSummary(const QString& value) {
    const std::optional<NumberParts> number = SplitNumber(value);
    if (!number || number->integer.size() + number->decimals.size() <= SummarisedFrom)
        return std::nullopt;
    const QStringList forms = ScientificForms(*number);
    if (forms.isEmpty())
        return std::nullopt;
    QString digits = number->integer + number->decimals;
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    const qsizetype kept = SignificantDigits(forms.front());
    bool rounded = false;
    for (qsizetype i = kept; i < digits.size() && !rounded; ++i)
        rounded = digits[i] != QLatin1Char('0');
    return rounded ? QStringLiteral("≈ ") + forms.front() : forms.front();
}

// The first of the forms, best first, that fits at one of the sizes, at the largest that fits:
// the most of the number that can be seen, as large as it can be.
std::optional<TextAsShown> FirstFitting(const FitsAt& fits, std::span<const QString> forms,
                                        std::span<const double> sizes) {
    for (const QString& form : forms)
        for (double size : sizes)
            if (fits(form, size))
                return TextAsShown{form, size};
    return std::nullopt;
}

// The cut form with the most decimals that fits at one of the sizes, at the largest size it fits
// at.
std::optional<TextAsShown> LongestCut(const NumberParts& number, std::span<const double> sizes,
                                      const FitsAt& fits) {
    // The most decimals fit at the smallest size.
    const double smallest = sizes.back();
    const std::optional<qsizetype> kept =
        MostDecimalsThatFit(number, [&](const QString& form) { return fits(form, smallest); });
    if (!kept)
        return std::nullopt;
    const QString form = CutForm(number, *kept);
    for (double size : sizes)
        if (fits(form, size))
            return TextAsShown{form, size};
    return std::nullopt;
}

} // namespace

std::optional<NumberParts> SplitNumber(const QString& text) {
    NumberParts parts;
    qsizetype i = 0;
    if (text.startsWith('-')) {
        parts.sign = QStringLiteral("-");
        i = 1;
    }
    const qsizetype integerStart = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
        ++i;
    parts.integer = text.mid(integerStart, i - integerStart);
    qsizetype decimalsStart = text.size();
    while (decimalsStart > i && text[decimalsStart - 1] >= '0' && text[decimalsStart - 1] <= '9')
        --decimalsStart;
    parts.separator = text.mid(i, decimalsStart - i);
    parts.decimals = text.mid(decimalsStart);
    const bool hasSeparator = !parts.separator.isEmpty();
    const bool exponent = parts.separator.contains('e', Qt::CaseInsensitive) ||
                          parts.separator.contains('+') || parts.separator.contains('-');
    if ((parts.integer.isEmpty() && parts.decimals.isEmpty()) ||
        hasSeparator != !parts.decimals.isEmpty() || parts.separator.size() > 2 || exponent ||
        !AllDigits(parts.integer))
        return std::nullopt;
    return parts;
}

QString CutForm(const NumberParts& number, qsizetype kept) {
    // The separator stays where no decimal does: the digits before it are all the integer's.
    // Made in one piece: the fitting tries several forms of each result at every press.
    const QStringView decimals = QStringView(number.decimals).left(kept);
    QString form;
    form.reserve(number.sign.size() + number.integer.size() + number.separator.size() +
                 decimals.size() + 1);
    form.append(number.sign)
        .append(number.integer)
        .append(number.separator)
        .append(decimals)
        .append(QChar(CutMark));
    return form;
}

std::optional<qsizetype> MostDecimalsThatFit(const NumberParts& number,
                                             const std::function<bool(const QString&)>& fits) {
    if (number.decimals.isEmpty() || !fits(CutForm(number, 0)))
        return std::nullopt;
    qsizetype fitting = 0;
    qsizetype tooMany = number.decimals.size();
    while (tooMany - fitting > 1) {
        const qsizetype kept = (fitting + tooMany) / 2;
        (fits(CutForm(number, kept)) ? fitting : tooMany) = kept;
    }
    return fitting;
}

QStringList ScientificForms(const NumberParts& number) {
    QString integer = number.integer;
    while (integer.size() > 1 && integer.startsWith('0'))
        integer.remove(0, 1);
    if (integer.size() < 2)
        return {};
    const QString digits = integer + number.decimals;
    const qsizetype exponent = integer.size() - 1;
    QStringList forms;
    for (qsizetype significant = std::min(MostSignificant, digits.size()); significant >= 1;
         --significant) {
        QString kept = digits.left(significant);
        qsizetype power = exponent;
        if (significant < digits.size() && digits[significant] >= '5') {
            qsizetype k = kept.size() - 1;
            while (k >= 0 && kept[k] == '9')
                kept[k--] = '0';
            if (k >= 0) {
                kept[k] = QChar(kept[k].unicode() + 1);
            } else {
                kept.prepend('1'); // 9.99 rounds to 10.0: one place up
                kept.chop(1);
                ++power;
            }
        }
        while (kept.size() > 1 && kept.endsWith('0'))
            kept.chop(1);
        QString form = number.sign + kept[0];
        if (kept.size() > 1)
            form += number.separator.isEmpty() ? QStringLiteral(".") : number.separator;
        form += kept.mid(1) + 'e' + QString::number(power);
        if (!forms.contains(form))
            forms << form;
    }
    return forms;
}

qsizetype SignificantDigits(const QString& scientific) {
    qsizetype digits = 0;
    for (QChar c : scientific) {
        if (c == QLatin1Char('e'))
            break;
        digits += c.isDigit() ? 1 : 0;
    }
    return digits;
}

std::optional<TextAsShown> InForm(const QString& text, NumberForm form,
                                  std::span<const double> sizes, const FitsAt& fits) {
    if (std::optional<TextAsShown> whole = FirstFitting(fits, {&text, 1}, sizes))
        return whole;
    const std::optional<NumberParts> number = SplitNumber(text);
    if (!number || form == NumberForm::Whole)
        return std::nullopt;
    if (form == NumberForm::Cut)
        return LongestCut(*number, sizes, fits);
    const QStringList scientific = ScientificForms(*number);
    // A number below ten has no scientific form: it is short enough as it is.
    return scientific.isEmpty() ? LongestCut(*number, sizes, fits)
                                : FirstFitting(fits, scientific, sizes);
}

bool IntegerDigitsFit(const QString& text, double size, const FitsAt& fits) {
    // The cut form without decimals is the shortest that shows them: where it fits, the longest
    // cut that fits does too.
    if (fits(text, size))
        return true;
    const std::optional<NumberParts> number = SplitNumber(text);
    return number && !number->decimals.isEmpty() && fits(CutForm(*number, 0), size);
}

qsizetype ScientificDigitsThatFit(const QString& text, double size, const FitsAt& fits) {
    const std::optional<NumberParts> number = SplitNumber(text);
    if (!number)
        return 0;
    const QStringList forms = ScientificForms(*number);
    for (const QString& form : forms)
        if (fits(form, size))
            return &form == &forms.front() ? SideLook::AnyDigits : SignificantDigits(form);
    return 0;
}

namespace {

// The significant digits that the scientific forms of those boxes that need one at a size all
// hold (AnyDigits where none needs one); 0 where one of them holds none, or, where `skipNone`,
// leaving such a box out (it shows what it can on its own).
qsizetype DigitsAllHold(std::span<const SideBox* const> boxes, double size, bool skipNone) {
    qsizetype digits = SideLook::AnyDigits;
    for (const SideBox* box : boxes) {
        if (IntegerDigitsFit(box->text, size, box->fits))
            continue;
        const qsizetype held = ScientificDigitsThatFit(box->text, size, box->fits);
        if (held > 0 || !skipNone)
            digits = std::min(digits, held);
    }
    return digits;
}

} // namespace

std::optional<SideLook> LookOf(std::span<const SideBox> boxes, std::span<const double> sizes) {
    std::vector<const SideBox*> shown;
    std::vector<const SideBox*> deciding; // wholly in sight: the size is theirs
    for (const SideBox& box : boxes) {
        shown.push_back(&box);
        if (box.whollyInSight)
            deciding.push_back(&box);
    }
    std::optional<double> size;
    for (const double candidate : sizes) {
        if (std::all_of(deciding.begin(), deciding.end(), [&](const SideBox* box) {
                return IntegerDigitsFit(box->text, candidate, box->fits);
            })) {
            size = candidate;
            break;
        }
    }
    if (!size) {
        qsizetype most = 0;
        for (const double candidate : sizes) {
            if (const qsizetype digits = DigitsAllHold(deciding, candidate, false); digits > most) {
                most = digits;
                size = candidate;
            }
        }
        if (!size)
            return std::nullopt;
    }
    // One count of digits for every scientific form of the side, a partly covered box's too.
    return SideLook{*size, DigitsAllHold(shown, *size, true)};
}

std::optional<TextAsShown> InLook(const QString& text, const SideLook& look, const FitsAt& fits) {
    const std::array<double, 1> sizes{look.size};
    if (std::optional<TextAsShown> digits = InForm(text, NumberForm::Cut, sizes, fits))
        return digits;
    const std::optional<NumberParts> number = SplitNumber(text);
    if (!number)
        return std::nullopt;
    for (const QString& form : ScientificForms(*number))
        if (SignificantDigits(form) <= look.scientificDigits && fits(form, look.size))
            return TextAsShown{form, look.size};
    return std::nullopt;
}

std::optional<TextAsShown> OnItsOwn(const QString& text, bool asTyped,
                                    std::span<const double> sizes, const FitsAt& fits) {
    const NumberForm best = asTyped ? NumberForm::Whole : NumberForm::Cut;
    std::optional<TextAsShown> shown = InForm(text, best, sizes, fits);
    if (!shown && !asTyped)
        shown = InForm(text, NumberForm::Scientific, sizes, fits);
    return shown;
}

QString ValueForReading(const QString& value) {
    QStringList lines = GroupedForReading(value.left(ReadLength)).split(QLatin1Char('\n'));
    if (lines.size() > ReadLines || value.size() > ReadLength) {
        lines = lines.first(std::min(ReadLines, lines.size()));
        lines.back() += QChar(CutMark);
    }
    if (const std::optional<QString> scientific = ScientificSummary(value))
        lines.prepend(*scientific);
    return lines.join(QLatin1Char('\n'));
}

QString GroupedForReading(const QString& text, int width) {
    const std::optional<NumberParts> number = SplitNumber(text);
    if (!number || number->integer.size() <= GroupedFrom)
        return text;
    // The groups, from the first digits to the decimals; each is a place a line may break.
    QStringList groups;
    const QString& integer = number->integer;
    const qsizetype first = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
    groups << number->sign + integer.left(first);
    for (qsizetype i = first; i < integer.size(); i += 3)
        groups << integer.mid(i, 3);
    if (!number->decimals.isEmpty())
        groups.back() += number->separator + number->decimals;
    QString out;
    qsizetype line = 0;
    for (const QString& group : groups) {
        if (line > 0 && line + 1 + group.size() > width) {
            out += '\n';
            line = 0;
        } else if (line > 0) {
            out += ThinSpace;
            ++line;
        }
        out += group;
        line += group.size();
    }
    return out;
}

} // namespace corvanel::ui
