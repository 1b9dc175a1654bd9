/*
 * Drives one run from the job's items to its exit status. JobFromItems builds the paths,
 * PrepareResultLocation clears the previous result, and CFormPilot::Run reads and checks the
 * instruction file before starting the browser through the injected factory. RunOnPage opens the
 * start address and rates the service's version title. It then performs each carried-out record
 * through CFormCommands, starts the calculation and waits for its outcome, dumps the page, and
 * scrapes the details block into the result file. Every message goes through the shared
 * CMessageOutput. Failures thrown during the browser part become exit statuses in Run, which also
 * decides whether the browser is closed.
 */
#include "FormPilot.h"

#include <filesystem>
#include <system_error>

#include "FormCommands.h"
#include "OutputFiles.h"
#include "ResultTable.h"
#include "RunFailure.h"
#include "Wildcard.h"

namespace {

// These statuses are written into the result file and are not exit statuses: 1 when the version
// title matches, 11 (1 + 10) when it does not.
constexpr int kStatusNormal = 1;
constexpr int kStatusOtherVersion = 10;  // added when the version title differs

// Both patterns must match the same DIV's inner HTML for that DIV to be taken as the result block.
constexpr const char* kDetailsBlockPatterns[] = {"*省エネルギー性能等の詳細*",
                                                 "*設計一次エネルギー*"};

// Each search resumes at the erase position, so text joined in front of it is not checked again.
// Removing "\r\n" turns "\r\r\n\n" into "\r\n", which the later CR and LF passes of
// NormalizeVersionTitle then remove.
void RemoveAll(std::string& text, std::string_view what) {
    for (std::size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos)) {
        text.erase(pos, what.size());
    }
}

}  // namespace

// Items 1 and 2 are joined to item 0 with "/", so they are relative to the working directory. at()
// throws std::out_of_range when fewer than three items are given. Only an exact, lower-case "c" as
// item 3 closes the browser, and the page dump goes beside the program rather than into the
// working directory.
FormpilotJob JobFromItems(const std::vector<std::string>& items,
                          const std::string& programDirectory) {
    FormpilotJob job;
    job.workingDirectory = items.at(0);
    job.instructionPath = items.at(0) + "/" + items.at(1);
    job.resultPath = items.at(0) + "/" + items.at(2);
    job.closeAtEnd = items.size() > 3 && items[3] == "c";
    job.dumpPath = programDirectory + "/" + kPageDumpFileName;
    return job;
}

// The error_code overloads do not throw. An existing directory is left alone, and a failed check
// falls through to the creation attempt, whose error is the one reported.
bool PrepareResultLocation(const FormpilotJob& job, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_directory(job.workingDirectory, code)) {
        std::filesystem::create_directories(job.workingDirectory, code);
        if (code) {
            error = "cannot create the working directory " + job.workingDirectory + ": " +
                    code.message();
            return false;
        }
    }
    return RemoveFileIfPresent(job.resultPath, error);
}

std::string VersionMismatchMessage(const std::string& titleFound) {
    return std::string(kExpectedVersionTitle) + "で検証されていますので、" + titleFound +
           "この正しく動作しない可能性があります。";
}

// Line breaks are removed before trimming, so a title split over lines joins up, and only spaces
// are trimmed. For example, "\n Version 1.13.2 \r\n" becomes "Version 1.13.2", and a title made
// only of blanks and breaks becomes empty.
std::string NormalizeVersionTitle(std::string title) {
    RemoveAll(title, "\r\n");
    RemoveAll(title, "\r");
    RemoveAll(title, "\n");
    const std::size_t first = title.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return title.substr(first, title.find_last_not_of(' ') - first + 1);
}

// The instruction file is read and the service root checked before the browser starts, so a
// refused file never opens one. Only an unreadable file gives kExitFailure; every other
// instruction problem gives kExitRefused. For a refused producer, the parse detail follows the
// user message as a remark.
int CFormPilot::Run() {
    InstructionFile instructions;
    const InstructionReadResult read = ReadInstructionFile(m_job.instructionPath, instructions);
    if (!read.ok()) {
        if (read.problem == InstructionProblem::oldProducer) {
            m_messages.Show(MessageKind::failure, kOldProducerMessage);
            m_messages.Show(MessageKind::remark, read.detail);
        } else {
            m_messages.Show(MessageKind::failure, read.detail);
        }
        return read.problem == InstructionProblem::unreadable ? kExitFailure : kExitRefused;
    }
    for (const std::string& warning : instructions.warnings) {
        m_messages.Show(MessageKind::remark, m_job.instructionPath + ": " + warning);
    }

    std::string serviceRoot;
    // A root set in the job overrides the one taken from the start address, and either one is
    // validated again here.
    const std::string& rootSource =
        m_job.serviceRoot.empty() ? instructions.header.startAddress : m_job.serviceRoot;
    if (!ServiceRootOf(rootSource, serviceRoot)) {
        m_messages.Show(MessageKind::failure,
                        "the service root \"" + rootSource + "\" is not an http or https address");
        return kExitUsage;
    }

    std::unique_ptr<CBrowserPage> page;
    // Starting the browser is inside the try, so a factory that throws is reported like any run
    // failure; page is then still empty and nothing is closed.
    try {
        page = m_startBrowser();
        const int status = RunOnPage(*page, instructions, serviceRoot);
        // Only a run that returns normally honours the "c" item; each failure path below closes
        // the browser.
        if (m_job.closeAtEnd) {
            page->Close();
        } else {
            page->KeepOpen();
        }
        return status;
    } catch (const CRunFailure& failure) {
        m_messages.Show(MessageKind::failure, failure.what());
        if (page)
            page->Close();
        // The thrown CRunFailure carries its own exit status, for example kExitFailure when
        // RunOnPage cannot write the result file.
        return failure.ExitStatus();
    } catch (const std::exception& failure) {
        m_messages.Show(MessageKind::failure, std::string("unexpected failure: ") + failure.what());
        if (page)
            page->Close();
        return kExitFailure;
    }
}

// The version status is found first but never stops the run; it is carried into the result file.
// Records whose skip flag is not 0 are passed over, and an unknown command is only reported, so
// later records still run.
int CFormPilot::RunOnPage(CBrowserPage& page, const InstructionFile& instructions,
                          const std::string& serviceRoot) {
    page.Open(instructions.header.startAddress);
    const int status = CheckVersionTitle(page);

    CFormCommands commands(page, m_job.runDeadline, m_job.waitLimit);
    for (const OperationRecord& record : instructions.records) {
        if (!record.carriedOut)
            continue;
        if (commands.Perform(record) == CommandResult::unknownCommand) {
            m_messages.Show(MessageKind::remark, "line " + std::to_string(record.line) +
                                                     ": unknown command \"" + record.command +
                                                     "\" ignored");
        }
    }

    commands.StartCalculation();
    // A service error ends the run here, before the dump and before any result file, so the file
    // PrepareResultLocation removed stays absent.
    if (commands.AwaitOutcome(serviceRoot) == CalculationOutcome::error) {
        m_messages.Show(MessageKind::failure,
                        "the service reported an error after the calculation; no result file "
                        "was written");
        return kExitServiceError;
    }
    commands.OpenDetails();

    // The dump is taken from the same page state the table is scraped from, and failing to write
    // it is only a remark.
    WritePageDump(page);
    std::string source;
    // The first matching DIV, in the order Elements returns them, is used. When none matches,
    // source stays empty and is still handed to ScrapeResultTable.
    for (const PageElement& block : page.Elements("DIV", kPropInnerHtml)) {
        if (MatchesWildcard(block.innerHtml, kDetailsBlockPatterns[0]) &&
            MatchesWildcard(block.innerHtml, kDetailsBlockPatterns[1])) {
            source = block.innerHtml;
            break;
        }
    }
    const ResultTable table = ScrapeResultTable(std::move(source));

    std::string error;
    std::string problem;
    // A write failure is thrown rather than returned so that Run reports it and closes the
    // browser. A problem that still let the file be written is only a remark.
    if (!WriteResultFile(m_job.resultPath, status, table, error, problem)) {
        throw CRunFailure(kExitFailure, error);
    }
    if (!problem.empty())
        m_messages.Show(MessageKind::remark, problem);
    return kExitResultWritten;
}

// The loop keeps the last H1, not the first. With no H1 the title is empty and counts as a
// mismatch, giving 11. heading points into elements, which lives to the end of the method.
int CFormPilot::CheckVersionTitle(CBrowserPage& page) {
    const std::vector<PageElement> elements = page.Elements("*", kPropTagName);
    const PageElement* heading = nullptr;
    for (const PageElement& element : elements) {
        if (element.tagName == "H1")
            heading = &element;
    }
    const std::string title = heading ? NormalizeVersionTitle(page.OuterText(*heading)) : "";
    if (title == kExpectedVersionTitle)
        return kStatusNormal;
    m_messages.Show(MessageKind::attention, VersionMismatchMessage(title));
    return kStatusNormal + kStatusOtherVersion;
}

// Conversion problems and a failed ReplaceFile are both shown only as remarks, so a missing or
// partial dump never ends the run.
void CFormPilot::WritePageDump(CBrowserPage& page) {
    const std::vector<PageElement> elements =
        page.Elements("*", kPropTagName | kPropId | kPropInnerHtml | kPropOnclick);
    std::string problem;
    const std::string bytes = ToFileBytes(FormatPageDump(elements), "page dump", problem);
    if (!problem.empty())
        m_messages.Show(MessageKind::remark, problem);
    std::string error;
    if (!ReplaceFile(m_job.dumpPath, bytes, error)) {
        m_messages.Show(MessageKind::remark,
                        "warning: the page dump was not written (" + error + "); the run goes on");
    }
}
