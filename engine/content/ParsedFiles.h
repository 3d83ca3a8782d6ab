#pragma once
// What was made of a content file (a parsed template, a read legend), kept for the rest of the
// process: opening a level reads its legend and template again, and parsing them cost more than
// the rest of the level's load. An entry is used again only for the same path and the same text,
// so a file that changed, or another content reader put in place (tests do both), is read anew.
// Safe to use from several threads (the playtest tools load levels in parallel).

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

template <class T>
class ParsedFiles {
  public:
    // The value made of `text` by `make` (which may throw: nothing is kept then).
    std::shared_ptr<const T> Get(const std::string& path, const std::string& text,
                                 const std::function<T()>& make) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto it = entries_.find(path);
            if (it != entries_.end() && it->second.text == text) return it->second.value;
        }
        auto value = std::make_shared<const T>(make());
        std::lock_guard<std::mutex> lock(mutex_);
        entries_[path] = {text, value};
        return value;
    }

  private:
    struct Entry {
        std::string text;
        std::shared_ptr<const T> value;
    };
    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};
