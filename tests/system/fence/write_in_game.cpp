// The game writes to no terminal of its own.  No header it may include declares write(), but a
// declaration of its own compiles, and poisoning cannot name write (the core has members of that
// name): the call shows only as a symbol the core needs from the C library.
#include <cstddef>

extern "C" long write(int descriptor, const void* bytes, std::size_t count);

long probe() {
    return write(1, "x", 1);
}
