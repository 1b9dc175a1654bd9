/*
 * Turns a geometry error code into a fixed message and passes it, with the source position, to
 * ReportError.
 */
#include "GeometryError.h"

#include "framework/Report.h"

void ReportGeometryError(const char* sourceFile, int line, int code) {
    ReportError(sourceFile, line, "%s",
                code == GEOMETRY_ERROR_INVALID_ARGUMENTS ? "Invalid Arguments." : "Unknown Error.");
}
