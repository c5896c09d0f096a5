#pragma once
// Paths read from documents stay inside the game folder: only relative paths under "Assets/"
// and the shader folder, made of ordinary names, are ever opened.
#include <string>
#include <string_view>

// One file or folder name that means the same thing on every system: not empty, no separator,
// drive or wildcard character, no control character, not only dots or spaces, no trailing dot
// or space, and not a device name Windows reserves (CON, NUL, COM1, LPT1 ... with any extension).
bool IsOrdinaryName(std::string_view name);

// A relative path (an optional leading "./") under "Assets/" or "Source/Shaders/" whose every
// part is an ordinary name.
bool IsInsideGameFolder(std::string_view path);

// The check every reader of a document's path makes: false, with the trace line
// "Class | ERROR | Operation | Refused a path outside the game folder: "..."", when it fails.
bool ConfineToGameFolder(std::string_view path, std::string_view className, std::string_view operation);

// The text with control characters and bytes above 126 written as \xNN, for trace lines.
std::string PrintableText(std::string_view text);
