/*
 * Compares the typed text with the phrase, opens the synchroniser's saved game and asks the
 * service to delete it. One text field serves both ways, so each message replaces what was typed
 * and another try needs the phrase entered afresh.
 */
#include "persistence/CheckDelete.h"

#include "persistence/CloudSteps.h"
#include "persistence/SynchronizationManager.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/text/Localization.h"
#include "platform/ui/TextField.h"

namespace tv {

void CheckDelete::OnEnable() { Show("type_here"); }

void CheckDelete::Show(const char* term) {
  if (input) input->text(Localization::Of(*this).Get(term));
}

void CheckDelete::Check() {
  if (!input) return;
  if (input->text() != kPhrase) {
    Show("incorrect_text");
    return;
  }
  SavedGamesService* service = engine().service<SavedGamesService>();
  if (!service || !SynchronizationManager::obj) {
    Log::Info("cloud: no saved-games service or synchroniser; nothing deleted", name());
    Show("was_not_deleted");
    return;
  }
  OpenWithResolveConflict open;
  open.filename = SynchronizationManager::obj->saveName;
  // The panel may be gone when the open completes: the delete does not need it, the message does.
  open.Open(*service, [self = Ref<CheckDelete>(this), service](RequestStatus status, SavedGameMetadata game) {
    if (status == RequestStatus::Success) service->Delete(game);
    if (self) self->Show(status == RequestStatus::Success ? "was_deleted" : "was_not_deleted");
  });
}

}  // namespace tv
