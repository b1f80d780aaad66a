// Key scripts: the keys a test plays, written as the user types them, in the
// screen tests and (tests/e2e/lib.sh) in the tmux runs alike. Text stands
// for itself (UTF-8, typed as code page 852); a key that types no character
// stands in braces, by its name in support/key_names.h:
//   {enter} {esc} {tab} {bs}          Enter, Esc, Tab, Backspace
//   {f1} ... {f12} {up} {down} {left} {right} {home} {end} {pgup} {pgdn}
//   {ins} {del}                       the extended keys
//   {scanN}                           the extended key of scan code N
//   {^X}                              the control code of Ctrl+X, X from
//                                     @ to _ ({^?} is 0x7F)
//   {break}                           Ctrl+Break
//   {click:X,Y}                       the left button pressed and released
//                                     at column X, row Y ({mclick:X,Y},
//                                     {rclick:X,Y} the middle and right)
//   {wheelup:X,Y} {wheeldown:X,Y}     the wheel turned there
//   {paste:TEXT}                      TEXT (UTF-8, up to the brace) pasted
// {name*N} is that key N times, and {{ types a brace. A name the notation
// does not know, or text the code page lacks, throws std::invalid_argument.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "support/scripted_backend.h"

namespace zapamix::testing {

std::vector<InputEvent> keyScript(std::string_view script);

// Adds the keys of script to those the backend plays.
void play(ScriptedBackend& keys, std::string_view script);

// Keys as a test compares and shows them: C for a character or control
// code, E for an extended key, B for Ctrl+Break, each with its code and a
// blank ("C97 E72 "); M for a mouse event with its action, button and place
// ("M0.1@3,4 "), P for a paste with its text ("P[ab] ").
std::string describeKeys(const std::vector<InputEvent>& keys);

}  // namespace zapamix::testing
