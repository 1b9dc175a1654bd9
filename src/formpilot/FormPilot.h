// formpilot's run: from the instruction file to the result file.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BrowserPage.h"
#include "Deadline.h"
#include "Instructions.h"

// What one run works on, from the command line and the settings.
struct FormpilotJob {
    std::string workingDirectory;  // item 0
    std::string instructionPath;   // item 0 "/" item 1
    std::string resultPath;        // item 0 "/" item 2
    bool closeAtEnd = false;       // item 3 is "c"
    std::string dumpPath;          // webObjct.csv beside the program
    std::string serviceRoot;       // scheme, host and port; empty: those of the start address
    CDeadline runDeadline;
    std::chrono::milliseconds waitLimit{60000};
};

// The job's paths from the command-line items (at least three).
FormpilotJob JobFromItems(const std::vector<std::string>& items,
                          const std::string& programDirectory);

// Creates the working directory when it is missing and removes the previous run's result file,
// so that nothing the workbook reads afterwards can be mistaken for this run's result.
bool PrepareResultLocation(const FormpilotJob& job, std::string& error);

enum class MessageKind {
    failure,    // the run ends without a result
    attention,  // the user should know; the run goes on
    remark,     // standard error only
};

class CMessageOutput {
public:
    virtual ~CMessageOutput() = default;
    virtual void Show(MessageKind kind, const std::string& text) = 0;
};

// Starts the browser when the instruction file has been accepted.
using PageFactory = std::function<std::unique_ptr<CBrowserPage>()>;

inline constexpr const char* kOldProducerMessage =
    "Norvidが旧バージョンです。最新のTamsel外皮性能計算システムをご利用ください。";
inline constexpr const char* kExpectedVersionTitle = "Version 1.13.2";
inline constexpr const char* kPageDumpFileName = "webObjct.csv";

// The warning shown when the service's version title is not the one formpilot was tested with.
std::string VersionMismatchMessage(const std::string& titleFound);

// The title as compared: CR LF pairs, then single CRs and LFs removed, blanks trimmed.
std::string NormalizeVersionTitle(std::string title);

class CFormPilot {
public:
    CFormPilot(FormpilotJob job, PageFactory startBrowser, CMessageOutput& messages)
        : m_job(std::move(job)), m_startBrowser(std::move(startBrowser)), m_messages(messages) {}

    // Runs the job (after PrepareResultLocation) and returns the exit status: 0 exactly when
    // the result file was written.
    int Run();

private:
    int RunOnPage(CBrowserPage& page, const InstructionFile& instructions,
                  const std::string& serviceRoot);
    int CheckVersionTitle(CBrowserPage& page);
    void WritePageDump(CBrowserPage& page);

    FormpilotJob m_job;
    PageFactory m_startBrowser;
    CMessageOutput& m_messages;
};
