/*
 * Turns the code from a polygon's Validate into an outcome for an element dialog's OK. An
 * off-plane code leads through the question and the flattening back to the check, until the check
 * passes or something stops it.
 */
#include "dialogs/ShapePolygonCheck.h"

#include "geometry/3DPolygon.h"

namespace {

constexpr const char* kOffPlaneQuestion =
    "形状を示す多角形の先頭３頂点の構成する平面から、離れている頂点が存在します。\n"
    "自動補正しますか？";
constexpr const char* kUnexpected = "メモリが不足しています。\n処理を中断します。";

}  // namespace

// The off-plane code returns the question itself, so the same text serves both the message and the
// prompt.
std::string ShapePolygonMessage(int code) {
    switch (code) {
        case -7:
            return "形状を示す多角形の辺は、各々交差してはなりません。";
        case -6:
            return "形状を示す多角形の辺は、各々重なり合ってはなりません。";
        case -5:
            return kOffPlaneQuestion;
        case -4:
            return "形状を示す多角形の先頭３頂点は、平面を構成する必要があります。";
        case -3:
            return "形状を示す多角形の隣り合う２辺は、角度を成す必要があります。";
        case -2:
            return "形状を示す多角形の辺は、長さを持つ必要があります。";
        case -1:
            return "形状を示す多角形は、３頂点以上必要です。";
        default:
            return {};
    }
}

CElementOutcome CheckShapePolygon(C3DPolygon& polygon, const std::string& caption, int focusId,
                                  const DialogQuestion& ask) {
    // Each pass validates again after flattening, because the flattened polygon can still fail
    // another check. The loop ends on success, on a refused question, on a failed flattening, or
    // on any other code.
    for (;;) {
        const int code = polygon.Validate();
        if (code == 0)
            return CElementOutcome::Accepted();
        if (code == C3DPolygon::outlineOffPlane) {
            // A missing `ask` counts as no; the dialog stays open with an empty message.
            if (!ask || !ask(kOffPlaneQuestion, caption))
                return CElementOutcome::Stay({{}, caption, MessageBoxIcon::exclamation, focusId});
            if (!polygon.FlattenToPlane())
                return CElementOutcome::Stay({ShapePolygonMessage(C3DPolygon::outlineNoPlane),
                                              caption, MessageBoxIcon::exclamation, focusId});
            continue;
        }
        // Codes outside -7 ... -1 cancel the dialog with the out-of-memory text and focus 0, not
        // `focusId`.
        if (code < -7 || code > -1)
            return CElementOutcome::Cancelled(
                {kUnexpected, caption, MessageBoxIcon::exclamation, 0});
        return CElementOutcome::Stay(
            {ShapePolygonMessage(code), caption, MessageBoxIcon::exclamation, focusId});
    }
}
