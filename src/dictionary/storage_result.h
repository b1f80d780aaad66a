// What a storage call answers: its value, or why it failed. Storage never
// ends the program itself; the program ends with a runtime error above it
// (orRuntimeError), and zapamix-tsv reports the failure and goes on.
#pragma once

#include <string_view>
#include <utility>
#include <variant>

#include "program/program_end.h"

namespace zapamix {

// The DOS error code and the place the runtime error names.
struct StorageFailure {
    int dosCode = 0;
    std::string_view place;
};

template <typename T = std::monostate>
class [[nodiscard]] StorageResult {
public:
    StorageResult(T value = T{}) : answer_(std::move(value)) {}
    StorageResult(StorageFailure failure) : answer_(failure) {}

    bool ok() const { return std::holds_alternative<T>(answer_); }
    T& value() { return std::get<T>(answer_); }
    const T& value() const { return std::get<T>(answer_); }
    const StorageFailure& failure() const { return std::get<StorageFailure>(answer_); }

private:
    std::variant<T, StorageFailure> answer_;
};

// The value, or the program's end: "Runtime error N at PLACE.", exit code N.
template <typename T>
T orRuntimeError(StorageResult<T> result) {
    if (!result.ok()) runtimeError(result.failure().dosCode, result.failure().place);
    return std::move(result.value());
}

}  // namespace zapamix
