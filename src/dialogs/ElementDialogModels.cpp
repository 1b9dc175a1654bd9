/*
 * Picks the form model for an element-editor request. The request's dialog value chooses between
 * the roof-slope, opening-parameter and space models, and a properties request goes on to a choice
 * by the element's kind. Each model gets the request's document, level and the element's address,
 * so the element has to outlive the model.
 */
#include "dialogs/ElementDialogModels.h"

#include "dialogs/OpeningDialogModel.h"
#include "dialogs/OpeningParameterDialogModel.h"
#include "dialogs/RoofDialogModel.h"
#include "dialogs/RoofSlopeDialogModel.h"
#include "dialogs/SpaceDialogModel.h"
#include "dialogs/SurfaceDialogModels.h"

namespace {

// Maps the element's kind to its family's model. Floors and earth floors share one model, windows
// and doors share another, and parapets, eaves and other elements share the plain model; any other
// kind gives null.
std::unique_ptr<CElementFormModel> MakePropertiesModel(CTamselCadDoc* doc, int level,
                                                       CBuildingElement& element,
                                                       bool polygonEdit) {
    switch (element.m_nKind) {
        case ELEMENT_KIND_WALL:
            return std::make_unique<CWallDialogModel>(doc, level, &element, polygonEdit);
        case ELEMENT_KIND_FLOOR:
        case ELEMENT_KIND_EARTH_FLOOR:
            return std::make_unique<CFloorDialogModel>(doc, level, &element, polygonEdit);
        case ELEMENT_KIND_ROOF:
            return std::make_unique<CRoofDialogModel>(doc, level, &element, polygonEdit);
        case ELEMENT_KIND_WINDOW:
        case ELEMENT_KIND_DOOR:
            return std::make_unique<COpeningDialogModel>(doc, level, &element, polygonEdit);
        case ELEMENT_KIND_SPACE:
            return std::make_unique<CSpaceDialogModel>(doc, level, &element, polygonEdit);
        case ELEMENT_KIND_PARAPET:
        case ELEMENT_KIND_EAVES:
        case ELEMENT_KIND_OTHER:
            return std::make_unique<CPlainElementDialogModel>(doc, level, &element, polygonEdit);
        default:
            return nullptr;
    }
}

}  // namespace

std::unique_ptr<CElementFormModel> MakeElementDialogModel(const CElementDialogRequest& request,
                                                          CBuildingElement& element) {
    // Checked before the switch, so no model is ever built on a null document.
    if (request.document == nullptr)
        return nullptr;
    // Only the space and properties models take the polygon-edit flag; the roof-slope and
    // opening-parameter models are built without it.
    switch (request.dialog) {
        case ElementDialog::roof:
            return std::make_unique<CRoofSlopeDialogModel>(request.document, request.level,
                                                           &element);
        case ElementDialog::opening:
            return std::make_unique<COpeningParameterDialogModel>(request.document, request.level,
                                                                  &element);
        case ElementDialog::space:
            return std::make_unique<CSpaceDialogModel>(request.document, request.level, &element,
                                                       request.polygonEditEnabled);
        case ElementDialog::properties:
            return MakePropertiesModel(request.document, request.level, element,
                                       request.polygonEditEnabled);
    }
    // Reached only for a dialog value outside the four cases, since the switch has no default.
    return nullptr;
}
