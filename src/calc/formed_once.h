// A step whose value depends only on what every section of a selection
// shares (the spans, the pitch): formed when the first section reaches it
// and then handed to every other one, a fault included, so that each section
// still meets that fault at the very point of its own steps where a
// calculation of its own would.
#pragma once

#include "calc/failure.h"

#include <exception>
#include <optional>
#include <variant>

namespace kalvera {

template <class Value> class TFormedOnce {
  public:
    // form() the first time; later calls give what it gave, or throw what it threw.
    template <class Form> const Value &Get(Form form) {
        if (!formed_) {
            try {
                formed_.emplace(std::in_place_index<0>, form());
            } catch (const ECalcError &) {
                formed_.emplace(std::in_place_index<1>, std::current_exception());
            }
        }
        if (const auto *fault = std::get_if<1>(&*formed_))
            std::rethrow_exception(*fault);
        return std::get<0>(*formed_);
    }

  private:
    std::optional<std::variant<Value, std::exception_ptr>> formed_;
};

} // namespace kalvera
