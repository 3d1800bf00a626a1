#pragma once

#include "files/settings.h"
#include "platform/dialog_logic.h"
#include "platform/platform.h"

namespace tarnivex {

// The logic of "PAGE_SETUP" on a copy of the page layout. The edits show
// the frame size and margins in centimetres with one decimal. Select font
// runs the font dialog on the copy's print font and text colour; Line color
// the colour dialog on the copy's curve colour, with sixteen white custom
// colours that are not kept. OK takes a width or height only from 1.0 up
// (otherwise the old one stays) and the margins as converted, 0 from a text
// that is not a number; no message is shown.
class PageSetupDialog final : public DialogLogic {
 public:
  PageSetupDialog(Platform& platform, const PageLayout& layout)
      : platform_(platform), layout_(layout) {}

  void onInit(DialogControls& controls) override;
  void onCommand(DialogControls& controls, int id, ControlNotification notification) override;

  const PageLayout& layout() const { return layout_; }

 private:
  Platform& platform_;
  PageLayout layout_;
};

// File, Page setup: the dialog on a copy of layout, the whole copy handed
// back on OK; Cancel changes nothing. True when the layout was taken. The
// plot is not repainted.
bool editPageLayout(Platform& platform, PageLayout& layout);

}  // namespace tarnivex
