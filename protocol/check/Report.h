#pragma once

#include "protocol/check/Check.h"
#include "protocol/check/TextTree.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Protocol::Checking {

enum class Kind
{
#define PROTOCOL_FINDING(CONSTANT, NAME, ABOUT) CONSTANT,
#include "protocol/check/Kinds.def"
#undef PROTOCOL_FINDING
};

/// What a rule says of a place.
struct Remark
{
    Kind kind;
    std::string what;
    std::string advice;
};

/// How texts quote what stands in the checked one: harmless, short and without passwords.
class Quoting
{
public:
    /// Knows the passwords of the tree: all that is called so.
    explicit Quoting(const TextTree& tree);

    /// \return The value in double quotes, or "***" when a password may be in it.
    std::string Value(std::string_view value) const;

    /// \return The name, cut short.
    std::string Name(std::string_view name) const;

    /// \return A text without passwords, as one line that is not too long.
    static std::string Line(std::string_view text);

    /// \return <name>.
    std::string Tag(std::string_view name) const { return '<' + Name(name) + '>'; }

    /// \return Whether a password of the tree stands in the text as a word.
    bool HoldsPassword(std::string_view text) const;

private:
    std::set<std::string, std::less<>> mPasswords;
};

/// \return Whether the value is an address with a password: scheme://user:password@host.
bool IsAddressWithPassword(std::string_view value);

/// \return "line 3, column 5".
std::string PlaceText(const AC::TextPlace& place);

/// Collects findings.
class Report
{
public:
    void Add(const AC::TextPlace& place, std::string_view path, Remark remark);

    /// \return All, in the order of the text.
    std::vector<Finding> Take();

private:
    std::vector<Finding> mFindings;
};

}  // namespace Protocol::Checking
