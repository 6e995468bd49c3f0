#pragma once
// Random ids from the kernel's cryptographically strong source (getrandom).
#include <cstddef>
#include <span>
#include <string>

/// Fills the bytes from getrandom; throws std::system_error when the kernel refuses.
void FillRandomBytes(std::span<std::byte> bytes);

/// The 32 lower-case hexadecimal digits of a fresh random (version 4) UUID.
std::string NewLongId();

/// The first 17 characters of a long id (its 13th character is the version digit "4").
std::string NewShortId();

/// A uniformly drawn integer from first to last, both included.
int RandomIntInRange(int first, int last);
