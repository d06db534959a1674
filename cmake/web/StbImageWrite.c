// The PNG writer of the screenshots, compiled from its header for the browser build.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
