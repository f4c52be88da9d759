// A JSON text written in one pass, for what the page asks of the core once
// per press (the calculation sheet, the section selection, the defaults):
// the page reads it with JSON.parse, which costs the page's start no
// registration and no glue, unlike a binding generator.
//
//   TJsonText json;
//   json.BeginObject();
//   json.Key("title"); json.String("Лист \"1\"");
//   json.Key("x"); json.Number(0.1);
//   json.EndObject();
//   json.Text() -> {"title":"Лист \"1\"","x":0.1}
#pragma once

#include <string>
#include <string_view>

namespace kalvera::web {

class TJsonText {
  public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view name);
    // UTF-8 in, UTF-8 out; quotes, backslashes and control characters escaped.
    void String(std::string_view text);
    // A double in as few digits (15 to 17) as JavaScript reads back as the
    // same number; a value that is not finite, which JSON cannot hold, as null.
    void Number(double value);
    void Bool(bool value);
    void Null();

    const std::string &Text() const { return text_; }

  private:
    void Separate();

    std::string text_;
    bool first_ = true; // no value yet in the open object or array
};

} // namespace kalvera::web
