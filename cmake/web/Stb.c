// The PNG reader and writer (screenshots, previews, the window icon), compiled from
// their headers for the browser build; the native build links Debian's stb library.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
