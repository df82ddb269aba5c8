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

// Where a cut of `text` may fall so that at most `limit` bytes stay: the first line start (just after a
// line break) at or past the overflow; npos when no line starts there.
inline size_t tailStart(std::string_view text, size_t limit) {
    if (text.size() <= limit) return 0;
    const size_t lineEnd = text.find('\n', text.size() - limit - 1);
    return lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd + 1;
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
            keepTail(more);
        } else {
            // The new text starts a line, so without a line start to cut at all of the old text goes.
            const size_t cut = tailStart(text_, SHARED_TEXT_LIMIT - more.size());
            text_.erase(0, cut == std::string::npos ? text_.size() : cut);
            text_ += more;
        }
        ++version_;
    }
    void set(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex_);
        keepTail(text);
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
    // The newest bytes of `text` in place of the old text, cut at a line start when one falls within the
    // limit, else at the limit. Assigning at most the limit keeps the capacity where it was.
    void keepTail(std::string_view text) {
        const size_t cut = tailStart(text, SHARED_TEXT_LIMIT);
        text             = text.substr(cut == std::string_view::npos ? text.size() - SHARED_TEXT_LIMIT : cut);
        text_.assign(text.data(), text.size());
    }

    mutable std::mutex mutex_;
    std::string        text_;
    uint64_t           version_ = 0;
    uint64_t           setAt_   = 0;  // version of the last set
    uint64_t           written_ = 0;  // bytes ever appended or set
};
