#pragma once
// SharedText: a text that the protocol thread writes and the debug view shows (the protocol trace, the
// per-move notes, the status line, the caption), handed over under a lock. It keeps only its newest
// SHARED_TEXT_LIMIT bytes, cut at a line start, so that a run of any length holds a bounded amount,
// and a reader takes only what it has not seen yet.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

inline constexpr size_t SHARED_TEXT_LIMIT = 64 * 1024;  // more than the debug view's memos show

// Where a cut of `text` may fall so that at most `limit` bytes stay: just after the first line break
// at or past the overflow, or the overflow itself when the last line alone is longer than the limit.
inline size_t tailStart(std::string_view text, size_t limit) {
    if (text.size() <= limit) return 0;
    const size_t overflow = text.size() - limit;
    const size_t lineEnd  = text.find('\n', overflow);
    return lineEnd == std::string_view::npos ? overflow : lineEnd + 1;
}

class SharedText {
public:
    // What a reader has seen; a new one has seen nothing.
    struct Mark {
        uint64_t version = UINT64_MAX;
        uint64_t end     = 0;  // bytes written up to the end of what the reader has
    };
    // What a reader lacks: text to add after its own, or (replace) the whole text in place of its own.
    struct Update {
        bool        replace = false;
        std::string text;
    };

    void append(const std::string& more) {
        std::lock_guard<std::mutex> lock(mutex_);
        written_ += more.size();
        if (more.size() >= SHARED_TEXT_LIMIT) {
            // Assigning at most the limit keeps the capacity where it was.
            const std::string_view kept = std::string_view(more).substr(tailStart(more, SHARED_TEXT_LIMIT));
            text_.assign(kept.data(), kept.size());
        } else {
            if (text_.size() + more.size() > SHARED_TEXT_LIMIT) {
                const size_t overflow = text_.size() + more.size() - SHARED_TEXT_LIMIT;
                const size_t lineEnd  = text_.find('\n', overflow - 1);
                text_.erase(0, lineEnd == std::string::npos ? text_.size() : lineEnd + 1);
            }
            text_ += more;
        }
        ++version_;
    }
    void set(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string_view      kept = std::string_view(text).substr(tailStart(text, SHARED_TEXT_LIMIT));
        text_.assign(kept.data(), kept.size());
        written_ += text.size();
        setAt_ = ++version_;
    }
    std::string get() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return text_;
    }
    uint64_t version() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return version_;
    }
    // Moves `seen` to now. A reader that is behind a `set`, or behind text already cut away, gets the
    // whole text to replace its own; otherwise it gets only the bytes written since.
    Update readSince(Mark& seen) const {
        std::lock_guard<std::mutex> lock(mutex_);
        Update                      update;
        const uint64_t              start = written_ - text_.size();
        if (seen.version == version_) return update;
        if (seen.version == UINT64_MAX || seen.version < setAt_ || seen.end < start) {
            update.replace = true;
            update.text    = text_;
        } else {
            update.text = text_.substr(static_cast<size_t>(seen.end - start));
        }
        seen.version = version_;
        seen.end     = written_;
        return update;
    }
    size_t capacity() const {  // the bytes the text holds in memory
        std::lock_guard<std::mutex> lock(mutex_);
        return text_.capacity();
    }

private:
    mutable std::mutex mutex_;
    std::string        text_;
    uint64_t           version_ = 0;
    uint64_t           setAt_   = 0;  // version of the last set
    uint64_t           written_ = 0;  // bytes ever appended or set
};
