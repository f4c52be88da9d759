// A JSON text written in one pass, the form of every answer of the core to
// the page (web/page_answers.h): the page reads it with one decoder and
// JSON.parse, which costs the page's start no registration and no glue,
// unlike a binding generator.
//
//   TJsonText json;
//   json.BeginObject();
//   json.Key("title"); json.String("Лист \"1\"");
//   json.Key("x"); json.Number(0.1);
//   json.EndObject();
//   json.Text() -> {"title":"Лист \"1\"","x":0.1}
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace kalvera::web {

class TJsonText {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // `name` holds no quote, backslash or control character.
    void Key(std::string_view name);
    // UTF-8 in, UTF-8 out; quotes, backslashes and control characters escaped.
    void String(std::string_view text);
    // A double in as few digits (15 to 17) as JavaScript reads back as the
    // same number; a value that is not finite, which JSON cannot hold, as null.
    void Number(double value);
    void Integer(long long value);
    void Bool(bool value);
    void Null();

    // Empties the text and keeps its storage, for the next answer.
    void Clear();

    std::string_view Text() const { return {data_.get(), size_}; }

  private:
    void Separate();
    // Appends to the text. The text's own storage rather than a
    // std::string's, whose every append is a call into the prebuilt library
    // in the browser's module: a calculation's answer took a third less time.
    void Put(char ch) {
        Room(1);
        data_[size_++] = ch;
    }
    void Put(std::string_view part) {
        if (part.empty())
            return;
        Room(part.size());
        std::memcpy(data_.get() + size_, part.data(), part.size());
        size_ += part.size();
    }
    void Room(std::size_t more) {
        if (capacity_ - size_ < more)
            Grow(more);
    }
    void Grow(std::size_t more);

    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    bool first_ = true; // no value yet in the open object or array
};

} // namespace kalvera::web
