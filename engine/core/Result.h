// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace Engine {

// The failure of a fallible step, on its way into whichever Result the caller returns:
// `return Fail(problem);`.
template <class E>
struct Failure {
    E error;
};

template <class E>
Failure<std::decay_t<E>> Fail(E&& _error)
{
    return {std::forward<E>(_error)};
}

// What a fallible step gives back: its value (none for Result<void, E>) or the error E
// that says why it failed. It cannot be dropped unread ([[nodiscard]]), and NUMORA_TRY
// passes a failure on in one line, so a sequence of steps reads as the steps:
//
//     NUMORA_TRY(OpenFile());
//     NUMORA_TRY(CheckIntegrity());
//     return {};
template <class T, class E>
class [[nodiscard]] Result {
public:
    Result(T _value) : state(std::in_place_index<0>, std::move(_value)) {}
    Result(Failure<E> _failure) : state(std::in_place_index<1>, std::move(_failure.error)) {}

    bool Ok() const { return state.index() == 0; }
    T& Value() { return std::get<0>(state); }
    const T& Value() const { return std::get<0>(state); }
    const E& Error() const { return std::get<1>(state); }
    E TakeError() && { return std::move(std::get<1>(state)); }

private:
    std::variant<T, E> state;
};

template <class E>
class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(Failure<E> _failure) : error(std::move(_failure.error)) {}

    bool Ok() const { return !error.has_value(); }
    const E& Error() const { return *error; }
    E TakeError() && { return std::move(*error); }

private:
    std::optional<E> error;
};

} // namespace Engine

// Runs a step that returns a Result and, when it failed, returns its error from the
// enclosing function (whose Result has the same error type).
#define NUMORA_TRY(step)                                                                                               \
    do {                                                                                                               \
        auto numoraTryResult = (step);                                                                                 \
        if (!numoraTryResult.Ok()) {                                                                                   \
            return ::Engine::Fail(std::move(numoraTryResult).TakeError());                                             \
        }                                                                                                              \
    } while (false)
