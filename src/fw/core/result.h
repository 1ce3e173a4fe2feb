#pragma once

#include <QString>

#include <new>
#include <utility>
#include <variant>

namespace fw {

// What went wrong. Readers tell an end of file apart from a device error because
// callers treat them differently (a short optional tail is fine, a failing disk is not).
enum class ErrorKind {
    EndOfFile,   // the data ended before the value was complete
    FileError,   // the device failed to open, read, write or commit
    InvalidData, // the bytes were read but make no sense (bad length, bad code)
    Reported,    // already shown to the user; callers only unwind
};

struct Error {
    ErrorKind kind = ErrorKind::FileError;
    QString detail;

    static Error endOfFile(QString d = {}) { return {ErrorKind::EndOfFile, std::move(d)}; }
    static Error fileError(QString d = {}) { return {ErrorKind::FileError, std::move(d)}; }
    static Error invalidData(QString d = {}) { return {ErrorKind::InvalidData, std::move(d)}; }
    static Error reported() { return {ErrorKind::Reported, {}}; }
};

// A value or an error. Never throws; reading the value of an error is a programming fault.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : m_data(std::move(value)) {}
    Result(Error error) : m_data(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_data); }
    explicit operator bool() const { return ok(); }

    const T& value() const& { return std::get<T>(m_data); }
    T& value() & { return std::get<T>(m_data); }
    T&& value() && { return std::get<T>(std::move(m_data)); }
    const T& operator*() const& { return value(); }
    T& operator*() & { return value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const { return std::get<Error>(m_data); }

private:
    std::variant<T, Error> m_data;
};

// Success without a value.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)), m_ok(false) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const Error& error() const { return m_error; }

private:
    Error m_error;
    bool m_ok = true;
};

using Status = Result<void>;

// Runs read (returning a Status or a Result); running out of memory in it fails it with
// FileError "out of memory": a file that asks for more memory than there is fails its own
// read, never the program with every open window.
template <class Read> auto FailIfOutOfMemory(Read&& read) -> decltype(read()) {
    try {
        return read();
    } catch (const std::bad_alloc&) {
        return Error::fileError(QStringLiteral("out of memory"));
    }
}

// Keeps the first failure of several steps in first; the later steps still run, so that what
// can be done is.
inline void KeepFirstFailure(Status& first, const Status& next) {
    if (first && !next)
        first = next;
}

} // namespace fw
