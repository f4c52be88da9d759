#include "project/project_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kalvera {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

constexpr std::int64_t kWidestSmallestWidth = 10000; // mm: any sane board is narrower

std::string Quoted(std::string_view text) {
    return "«" + std::string(text) + "»";
}

// The first pass over the text, before any value is built: the nesting
// stays within the format's, no object names a key twice (a DOM would keep
// the last one silently), and a syntax error is told by its line.
class TShapeCheck final : public nlohmann::json_sax<json> {
  public:
    explicit TShapeCheck(std::string_view text) : text_(text) {}

    const std::optional<std::string> &Error() const { return error_; }

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t &) override { return true; }
    bool string(string_t &) override { return true; }
    bool binary(binary_t &) override { return true; }
    bool start_object(std::size_t) override {
        keys_.emplace_back();
        return Deeper();
    }
    bool key(string_t &name) override {
        if (!keys_.back().insert(name).second)
            return Fail("Файл проекта называет поле " + Quoted(name) + " дважды в одном объекте.");
        return true;
    }
    bool end_object() override {
        keys_.pop_back();
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override { return Deeper(); }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string &,
                     const nlohmann::detail::exception &) override {
        const std::size_t end = std::min(position, text_.size());
        const auto line = 1 + std::count(text_.begin(), text_.begin() + end, '\n');
        return Fail("Файл проекта поврежден: строка " + std::to_string(line) +
                    " не читается как JSON в кодировке UTF-8.");
    }

  private:
    bool Deeper() {
        if (++depth_ > kDeepestProjectNesting)
            return Fail("Файл проекта вложен глубже, чем позволяет формат (" +
                        std::to_string(kDeepestProjectNesting) + " уровня).");
        return true;
    }
    bool Fail(std::string message) {
        if (!error_)
            error_ = std::move(message);
        return false;
    }

    std::string_view text_;
    int depth_ = 0;
    std::vector<std::set<std::string>> keys_;
    std::optional<std::string> error_;
};

// A reading that failed: the message says what and where.
struct TBadProject {
    std::string Message;
};

void RequireKnownKeys(const json &object, std::initializer_list<std::string_view> known,
                      const std::string &where) {
    for (const auto &[key, value] : object.items())
        if (std::find(known.begin(), known.end(), key) == known.end())
            throw TBadProject{where + ": неизвестное поле " + Quoted(key) + "."};
}

const json &Required(const json &object, const char *key, const std::string &where) {
    const auto found = object.find(key);
    if (found == object.end())
        throw TBadProject{where + ": нет поля " + Quoted(key) + "."};
    return *found;
}

std::string Text(const json &value, const char *key, const std::string &where) {
    if (!value.is_string())
        throw TBadProject{where + ": поле " + Quoted(key) + " — не текст."};
    return value.get<std::string>();
}

std::string OptionalText(const json &object, const char *key, const std::string &where) {
    const auto found = object.find(key);
    return found == object.end() ? std::string() : Text(*found, key, where);
}

TProjectElement ElementOf(const json &value, std::size_t number) {
    std::string where = "Элемент " + std::to_string(number);
    if (!value.is_object())
        throw TBadProject{where + " — не объект JSON."};
    RequireKnownKeys(
        value, {"mark", "grade", "givenLoads", "decimalSymbol", "smallestWidth", "fields"}, where);
    TProjectElement element;
    element.Mark = Text(Required(value, "mark", where), "mark", where);
    if (element.Mark.empty())
        throw TBadProject{where + " без марки."};
    where = "Элемент " + Quoted(element.Mark);
    element.Request.Sort = Text(Required(value, "grade", where), "grade", where);
    const json &given = Required(value, "givenLoads", where);
    if (!given.is_boolean())
        throw TBadProject{where + ": поле «givenLoads» — не true и не false."};
    element.Request.GivenLoads = given.get<bool>();
    element.Request.DecimalSymbol =
        Text(Required(value, "decimalSymbol", where), "decimalSymbol", where);
    if (element.Request.DecimalSymbol != "," && element.Request.DecimalSymbol != ".")
        throw TBadProject{where + ": десятичный знак " + Quoted(element.Request.DecimalSymbol) +
                          " — не запятая и не точка."};
    if (const auto width = value.find("smallestWidth"); width != value.end()) {
        if (!width->is_number_integer() || *width < 0 || *width > kWidestSmallestWidth)
            throw TBadProject{where + ": наименьшая толщина — не целое число от 0 до " +
                              std::to_string(kWidestSmallestWidth) + " мм."};
        element.SmallestWidth = width->get<std::int32_t>();
    }
    const json &fields = Required(value, "fields", where);
    if (!fields.is_object())
        throw TBadProject{where + ": поле «fields» — не объект JSON."};
    for (const auto &[name, text] : fields.items()) {
        const auto field = InputFieldByName(name);
        if (!field)
            throw TBadProject{where + ": неизвестное поле ввода " + Quoted(name) + "."};
        element.Request.Text(*field) = Text(text, name.c_str(), where);
    }
    for (std::size_t i = 0; i < kInputFieldCount; ++i) {
        const std::string_view name = InputFieldName(static_cast<TInputField>(i));
        if (!fields.contains(name))
            throw TBadProject{where + ": нет поля ввода " + Quoted(name) + "."};
    }
    return element;
}

TProject ProjectOf(const json &document) {
    const std::string where = "Проект";
    if (!document.is_object())
        throw TBadProject{"Файл проекта — не объект JSON."};
    const auto format = document.find("format");
    if (format == document.end() || !format->is_string() || *format != kProjectFormat)
        throw TBadProject{"Это не файл проекта Кальверы: нет поля «format» со значением " +
                          Quoted(kProjectFormat) + "."};
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer())
        throw TBadProject{"В файле проекта нет номера версии формата."};
    if (*version != kProjectVersion)
        throw TBadProject{"Файл проекта записан в формате версии " + version->dump() +
                          "; эта программа читает версию " + std::to_string(kProjectVersion) + "."};
    RequireKnownKeys(document, {"format", "version", "object", "designer", "checker", "elements"},
                     where);
    TProject project;
    project.Object = OptionalText(document, "object", where);
    project.Designer = OptionalText(document, "designer", where);
    project.Checker = OptionalText(document, "checker", where);
    const json &elements = Required(document, "elements", where);
    if (!elements.is_array())
        throw TBadProject{"Проект: поле «elements» — не список."};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        TProjectElement element = ElementOf(elements[i], i + 1);
        for (std::size_t j = 0; j < project.Elements.size(); ++j)
            if (project.Elements[j].Mark == element.Mark)
                throw TBadProject{"Марка " + Quoted(element.Mark) + " повторяется: элементы " +
                                  std::to_string(j + 1) + " и " + std::to_string(i + 1) + "."};
        project.Elements.push_back(std::move(element));
    }
    return project;
}

} // namespace

std::string WriteProject(const TProject &project) {
    ordered_json document;
    document["format"] = kProjectFormat;
    document["version"] = kProjectVersion;
    document["object"] = project.Object;
    document["designer"] = project.Designer;
    document["checker"] = project.Checker;
    document["elements"] = ordered_json::array();
    for (const TProjectElement &element : project.Elements) {
        ordered_json item;
        item["mark"] = element.Mark;
        item["grade"] = element.Request.Sort;
        item["givenLoads"] = element.Request.GivenLoads;
        item["decimalSymbol"] = element.Request.DecimalSymbol;
        item["smallestWidth"] = element.SmallestWidth;
        ordered_json fields = ordered_json::object();
        for (std::size_t i = 0; i < kInputFieldCount; ++i)
            fields[std::string(InputFieldName(static_cast<TInputField>(i)))] =
                element.Request.Texts[i];
        item["fields"] = std::move(fields);
        document["elements"].push_back(std::move(item));
    }
    return document.dump(2, ' ', false, ordered_json::error_handler_t::replace) + "\n";
}

std::variant<TProject, TProjectError> ReadProject(std::string_view text) {
    if (text.size() > kLargestProjectBytes)
        return TProjectError{"Файл проекта больше " + std::to_string(kLargestProjectBytes >> 20) +
                             " МБ: это не проект Кальверы."};
    TShapeCheck check(text);
    if (!json::sax_parse(text, &check) || check.Error())
        return TProjectError{check.Error().value_or("Файл проекта поврежден.")};
    try {
        return ProjectOf(json::parse(text));
    } catch (const TBadProject &bad) {
        return TProjectError{bad.Message};
    } catch (const json::exception &) {
        return TProjectError{"Файл проекта поврежден."};
    }
}

} // namespace kalvera
