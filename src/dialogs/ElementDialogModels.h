// The model of the dialog that an element-editor request opens: the roof's slope or the
// opening's parameters for a drawn roof or door/window, the space dialog for a drawn space, and
// for properties the dialog of the element's kind.
#pragma once

#include <memory>

#include "dialogs/ElementForm.h"
#include "document/ElementEditor.h"

// Null for a request without a document, or for the properties of an element whose kind has no
// dialog.
std::unique_ptr<CElementFormModel> MakeElementDialogModel(const CElementDialogRequest& request,
                                                          CBuildingElement& element);
