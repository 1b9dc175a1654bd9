// How the geometry library reports a bad argument: an error report (log and message box) with
// the source position, after which the operation returns its failure value.
#pragma once

// Error codes of the geometry library.
inline constexpr int GEOMETRY_ERROR_INVALID_ARGUMENTS = -1;

// Reports "Invalid Arguments." for GEOMETRY_ERROR_INVALID_ARGUMENTS and "Unknown Error." for any
// other code.
void ReportGeometryError(const char* sourceFile, int line, int code);

#define REPORT_INVALID_ARGUMENTS() \
    ReportGeometryError(__FILE__, __LINE__, GEOMETRY_ERROR_INVALID_ARGUMENTS)
