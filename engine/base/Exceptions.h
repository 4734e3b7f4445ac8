#pragma once
// The exception types the system raises by name. Each keeps its message; ArgumentOutOfRange
// also names the parameter and the value it refused.
#include <exception>
#include <stdexcept>
#include <string>

namespace engine {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // With the failure that caused this one: what() stays the message, the log names both.
    Exception(const std::string& message, std::exception_ptr innerException)
        : std::runtime_error(message), _innerException(std::move(innerException)) {}

    const std::exception_ptr& InnerException() const noexcept { return _innerException; }

private:
    std::exception_ptr _innerException;
};

class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

// Using a scene object (or a component of one) after it has been destroyed and freed.
class MissingReferenceException : public InvalidOperationException {
public:
    using InvalidOperationException::InvalidOperationException;
};

class ArgumentException : public Exception {
public:
    explicit ArgumentException(const std::string& message, std::string paramName = {})
        : Exception(message), _paramName(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')", paramName) {}
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException(const std::string& paramName, const std::string& actualValue,
                                const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentException(message + " (Parameter '" + paramName + "')\nActual value was " + actualValue + ".", paramName),
          _actualValue(actualValue) {}
    const std::string& ActualValue() const noexcept { return _actualValue; }

private:
    std::string _actualValue;
};

class KeyNotFoundException : public Exception {
public:
    using Exception::Exception;
};

class NotSupportedException : public Exception {
public:
    using Exception::Exception;
};

class NotImplementedException : public Exception {
public:
    using Exception::Exception;
};

// A value of one type used as another it is not.
class InvalidCastException : public Exception {
public:
    using Exception::Exception;
};

// Using a reference that names nothing.
class NullReferenceException : public Exception {
public:
    using Exception::Exception;
};

// "TypeName: message" for any stored exception, as the log prints it; an inner exception follows
// as " ---> TypeName: message", innermost last.
std::string DescribeException(const std::exception_ptr& error);

// Readable name of a C++ type from its mangled name.
std::string Demangle(const char* mangled);

} // namespace engine
