// Which Windows the program runs on, where a decision depends on it.
#pragma once

// True on Windows Vista (6.0) and later; false when the version cannot be read.
bool IsVistaOrLater();
