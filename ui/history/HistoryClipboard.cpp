#include "ui/history/HistoryClipboard.h"

#include "calc/RingTable.h"
#include "calc/WheelDivisions.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <future>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace corvanel::ui {

namespace {

// The most bytes a row of the history's tables takes besides its inputs and results, what an
// input's byte may grow to when escaped for HTML, and how often HTML writes a result: a bound on
// the tables' size found without making them.
constexpr std::size_t RowBytes = 1024;
constexpr std::size_t EscapedBytes = 6;
constexpr std::size_t ResultCopies = 3;
// A table of many rings is written in slices of at least this many rings, on at most this many
// threads at once.
constexpr std::size_t RingsASlice = 100;
constexpr std::size_t MostSlices = 4;

std::size_t TablesBound(std::span<const Ring> rings) {
    std::size_t bytes = 0;
    for (const Ring& ring : rings) {
        const std::size_t inputs =
            WriteNumber(ring.x, ring.locale).size() + WriteNumber(ring.y, ring.locale).size();
        bytes += DivisionCount * (EscapedBytes * inputs + RowBytes);
        for (const DivisionResult& r : ring.results)
            bytes += ResultCopies * (r.xText.size() + r.yText.size());
    }
    return bytes;
}

// The history's tables on the clipboard. They are made at once, each on a thread of its own,
// while the clipboard is already the window's: a program that pastes a moment later finds them
// made and pays only for the transfer, one that pastes at once waits for the rest. The rings are
// kept as they were copied; the tables are kept once made.
class HistoryTables : public QMimeData {
public:
    explicit HistoryTables(std::vector<Ring> rings) : rings_(std::move(rings)) {
        for (const TableForm form : {TableForm::Tabs, TableForm::Html}) {
            try {
                Making(form) = std::async(std::launch::async, [this, form] { return Table(form); });
            } catch (const std::system_error&) {
                Making(form) = {}; // no thread to spare: made when first asked for
            }
        }
    }

    QStringList formats() const override { return {TextPlain(), TextHtml()}; }
    bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
    QVariant retrieveData(const QString& type, QMetaType as) const override {
        const bool html = type == TextHtml();
        if (!html && type != TextPlain())
            return {};
        const TableForm form = html ? TableForm::Html : TableForm::Tabs;
        std::optional<QByteArray>& made = html ? html_ : tabs_;
        if (!made) {
            try {
                std::future<QByteArray>& making = Making(form);
                made = making.valid() ? making.get() : Table(form);
            } catch (const std::bad_alloc&) {
                return {}; // nothing to paste, and the window goes on
            }
        }
        if (as.id() == QMetaType::QString)
            return QString::fromUtf8(*made);
        return *made;
    }

private:
    static QString TextPlain() { return QStringLiteral("text/plain"); }
    static QString TextHtml() { return QStringLiteral("text/html"); }

    std::future<QByteArray>& Making(TableForm form) const {
        return form == TableForm::Html ? makingHtml_ : makingTabs_;
    }

    // Written in slices, then each copied into its place in the bytes the clipboard hands over,
    // each slice on a thread of its own but the first: the new pages a table of many megabytes
    // fills cost more than the writing, and the threads fill them side by side. Each slice's
    // room is made for the most it could take, which leaves the pages it does not fill
    // untouched, where a growing text would copy itself and fill new pages again.
    QByteArray Table(TableForm form) const {
        std::vector<const Ring*> rings;
        rings.reserve(rings_.size());
        for (const Ring& ring : rings_)
            rings.push_back(&ring);
        const std::size_t count =
            std::clamp<std::size_t>(rings.size() / RingsASlice, 1, MostSlices);
        const auto from = [&rings, count](std::size_t k) { return k * rings.size() / count; };
        std::vector<std::string> slices(count);
        InParallel(count, [&](std::size_t k) {
            // No table passes the limit (the copy made sure), nor then a slice.
            slices[k].reserve(
                std::min(TablesBound(std::span(rings_).subspan(from(k), from(k + 1) - from(k))),
                         ClipboardLimit));
            RingsSliceInParts(form, rings, from(k), from(k + 1), TablePartBytes,
                              [&made = slices[k]](std::string_view part) {
                                  made.append(part);
                                  return true;
                              });
        });
        std::vector<qsizetype> at(count + 1, 0); // where each slice goes, and the end
        for (std::size_t k = 0; k < count; ++k)
            at[k + 1] = at[k] + static_cast<qsizetype>(slices[k].size());
        QByteArray table(at[count], Qt::Uninitialized);
        char* const bytes = table.data();
        InParallel(count, [&](std::size_t k) {
            std::copy(slices[k].begin(), slices[k].end(), bytes + at[k]);
            std::string().swap(slices[k]);
        });
        return table;
    }

    // step(0) ... step(count - 1), each on a thread of its own but the first, which this thread
    // takes; one that finds no thread to spare is taken here too.
    template <typename Step> static void InParallel(std::size_t count, const Step& step) {
        std::vector<std::future<void>> others;
        for (std::size_t k = 1; k < count; ++k) {
            try {
                others.push_back(std::async(std::launch::async, step, k));
            } catch (const std::system_error&) {
                others.push_back(std::async(std::launch::deferred, step, k));
            }
        }
        step(0);
        for (std::future<void>& other : others)
            other.get();
    }

    const std::vector<Ring> rings_;
    mutable std::optional<QByteArray> tabs_;
    mutable std::optional<QByteArray> html_;
    // Last, so that they are waited for before the rings go.
    mutable std::future<QByteArray> makingTabs_;
    mutable std::future<QByteArray> makingHtml_;
};

} // namespace

bool CopyRingsToClipboard(std::span<const Ring* const> listed) {
    if (listed.empty())
        return false;
    std::vector<Ring> rings;
    try {
        rings.reserve(listed.size());
        for (const Ring* ring : listed)
            rings.push_back(*ring);
        // Where the bound passes the limit, the tables are made to see whether they do.
        const bool fits = TablesBound(rings) <= ClipboardLimit ||
                          (RingsAsUpTo(TableForm::Tabs, listed, ClipboardLimit) &&
                           RingsAsUpTo(TableForm::Html, listed, ClipboardLimit));
        if (!fits)
            return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    QGuiApplication::clipboard()->setMimeData(new HistoryTables(std::move(rings)));
    return true;
}

} // namespace corvanel::ui
