// engine_logos.h: the logos that "AddLogo.xml" beside the game adds to its windows, as the engine
// makes them: their pictures loaded from the game folder as surfaces of the surface engine, the
// labels made once the windows and the pictures of the start are in place, and a logo's link
// opened when the logo is released.
#pragma once

#include <memory>
#include <string>

#include "ui/added_logos.h"

namespace platform {
class TUserStore;
}

namespace bf {

class TEngineDisplay;
class TEngineUi;

class TEngineLogos : public ILogoPictures {
 public:
  static constexpr const char* FileName = "AddLogo.xml";

  TEngineLogos(TEngineDisplay& display, TEngineUi& ui) : Display(display), Ui(ui) {}

  // Reads `gameFolder` (ending with a separator) + FileName and makes its logos; `store` (may be
  // nullptr) holds the links the file names by key. Without the interface nothing is made; a
  // missing file is the normal case, a faulty one is logged and costs only its logos.
  void Load(const std::string& gameFolder, const platform::TUserStore* store);

  // The release of a logo: opens the link of the logo that ran the script (the interface's
  // sender). False when nothing was opened (no such logo, no link, a refused address).
  bool OpenSendersLink() const;

  // The logos made by the last Load; nothing before it.
  const TAddedLogos* Logos() const { return Added.get(); }

  bool HasPicture(const std::string& name) const override;
  bool LoadPicture(const std::string& name, const std::string& path, bool png, std::string& error) override;

 private:
  TEngineDisplay& Display;
  TEngineUi& Ui;
  std::unique_ptr<TAddedLogos> Added;
};

}  // namespace bf
