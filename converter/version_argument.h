#pragma once

// The target version from the command line, as atoi reads it: leading white
// space and one sign, digits up to the first other character, 0 when the text
// does not begin with a number, and the nearest int limit beyond the int range.
int version_from_argument(const char* text);
