#pragma once
// The engine's gallery (--gallery): one screen that shows every drawing and interface
// facility — sorted sprites, sprites inside and outside masks, the progress ring, grey
// and normal looks, sliced and filled images, wrapped Chinese text with colour tags, a
// strip of 1000 recycled cells and running particles — built from content/gallery/.
// Its button counts taps into "UiRoot/ClickCount".

#include <string>

namespace app {

// The gallery's own small components (cards of the strip, the orbiting trail).
void RegisterGalleryComponents();
// Instantiates content/gallery/gallery.json in the scene; false and a reason if broken.
bool BuildGallery(const std::string& contentDir, std::string* error);

}  // namespace app
