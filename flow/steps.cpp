#include "flow/steps.hpp"

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "calc/annuity_option.hpp"
#include "calc/computation.hpp"
#include "console/console.hpp"
#include "console/fatal_fault.hpp"
#include "console/fault_report.hpp"
#include "console/file_faults.hpp"
#include "entry/edit_menu.hpp"
#include "entry/entry.hpp"
#include "entry/entry_screens.hpp"
#include "flow/leaving.hpp"
#include "flow/module_screen.hpp"
#include "flow/options_menu.hpp"
#include "flow/recovery_copy.hpp"
#include "flow/recovery_screen.hpp"
#include "flow/start_up.hpp"
#include "report/illustration.hpp"

namespace {

// What a fault in a step does to the adviser's work.
enum class OnFault {
  ends_run,    // nothing written yet, or the keyboard and screen themselves
  keeps_work,  // a file or printer fault is reported; the work in memory stays
};

// What follows a step that went well.
enum class AfterStep {
  nothing,
  answer_taken,  // the record may hold a new answer: the recovery copy follows it
};

// One row per step, in the order of the enum: its name (the place of a
// fatal fault) and what a fault and its end mean for the work.
//
// The steps that keep the work write a file or print after the adviser has
// started: a file or printer fault there is reported and the adviser goes
// back to the module screen with the work in memory, free to save again or
// to leave. Among them the start-up and the reload, which read the working
// copy back after the help module or the saved set at an answer outside the
// menu: a read that fails half-way must not leave half a record. A fault
// anywhere else (the first start's reading of the files before anything
// was typed, the end of the typed input) ends the run.
struct StepRow {
  Step step;
  const char* name;
  OnFault on_fault;
  AfterStep after;
};

constexpr StepRow step_rows[] = {
    {Step::start_module, "start_module", OnFault::keeps_work, AfterStep::nothing},
    {Step::resume_start_up, "load_analysis", OnFault::keeps_work, AfterStep::nothing},
    {Step::recovery_offer, "offer_recovery_copy", OnFault::ends_run, AfterStep::nothing},
    {Step::module_screen, "show_module_screen", OnFault::ends_run, AfterStep::nothing},
    {Step::module_screen_at_step_4, "show_module_screen", OnFault::ends_run, AfterStep::nothing},
    {Step::options_menu, "run_options_menu", OnFault::ends_run, AfterStep::nothing},
    {Step::print_illustration, "print_illustration", OnFault::keeps_work, AfterStep::nothing},
    {Step::full_entry, "run_full_entry", OnFault::ends_run, AfterStep::nothing},
    {Step::entry_assumptions_screen, "enter_economic_assumptions", OnFault::ends_run, AfterStep::answer_taken},
    {Step::entry_assumptions_group, "enter_economic_assumptions", OnFault::ends_run, AfterStep::answer_taken},
    {Step::entry_goal_screen, "enter_retirement_goal", OnFault::ends_run, AfterStep::answer_taken},
    {Step::entry_benefits_screen, "enter_benefits", OnFault::ends_run, AfterStep::answer_taken},
    {Step::entry_savings_screen, "enter_savings", OnFault::ends_run, AfterStep::answer_taken},
    {Step::entry_h8_screen, "enter_savings", OnFault::ends_run, AfterStep::answer_taken},
    {Step::entry_pension_screen, "enter_pension_and_assets", OnFault::ends_run, AfterStep::answer_taken},
    {Step::edit_menu, "run_edit_menu", OnFault::ends_run, AfterStep::answer_taken},
    {Step::annuity_option, "show_annuity_option", OnFault::ends_run, AfterStep::answer_taken},
    {Step::hand_over_questionnaire, "hand_over_to_second_module", OnFault::keeps_work, AfterStep::nothing},
    {Step::hand_over_help, "hand_over_to_second_module", OnFault::keeps_work, AfterStep::nothing},
    {Step::leave_saving, "leave_module", OnFault::keeps_work, AfterStep::nothing},
    {Step::leave_without_saving, "leave_module", OnFault::keeps_work, AfterStep::nothing},
    {Step::exit_to_menu, "exit_to_menu", OnFault::keeps_work, AfterStep::nothing},
    {Step::start_menu_program, "start_menu_program", OnFault::ends_run, AfterStep::nothing},
};

constexpr bool rows_in_step_order() {
  for (std::size_t i = 0; i < std::size(step_rows); ++i)
    if (std::size_t(step_rows[i].step) != i) return false;
  return std::size(step_rows) == std::size_t(Step::start_menu_program) + 1;
}
static_assert(rows_in_step_order(), "one row per step, in the order of the enum");

const StepRow& row_of(Step step) {
  const auto i = std::size_t(step);
  if (i >= std::size(step_rows)) throw std::logic_error("unknown step");
  return step_rows[i];
}

}  // namespace

const char* step_name(Step step) { return row_of(step).name; }

namespace {

Step module_screen_step(Session& s, Console& console, ScreenStart start) {
  switch (show_module_screen(s, console, start)) {
    case ScreenEnd::options_prompt: return Step::options_menu;
    case ScreenEnd::back_to_annuity: return Step::annuity_option;
  }
  throw std::logic_error("unknown end of the module screen");
}

Step print_illustration_step(Session& s, Console& console) {
  print_illustration(s, console);
  console.clear_screen();
  return Step::module_screen;
}

// The annuity screen leaves with entry.option back at 0 and a re-edit
// answer other than 1, so the module screen it returns to goes on to the
// options prompt; only a re-edit, typed by the adviser, comes back here.
Step annuity_option_step(Session& s, Console& console) {
  switch (show_annuity_option(s, console)) {
    case AnnuityEnd::module_screen: return Step::module_screen_at_step_4;
    case AnnuityEnd::start_again: return Step::annuity_option;
  }
  throw std::logic_error("unknown end of the annuity option");
}

}  // namespace

Step run_step(Step step, Session& s, Console& console) {
  switch (step) {
    case Step::start_module: return start_module(s, console);
    case Step::resume_start_up: return resume_start_up(s, console);
    case Step::recovery_offer: return offer_recovery_copy(s, console);
    case Step::module_screen: return module_screen_step(s, console, ScreenStart::full);
    case Step::module_screen_at_step_4: return module_screen_step(s, console, ScreenStart::at_step_4);
    case Step::options_menu: return run_options_menu(s, console);
    case Step::print_illustration: return print_illustration_step(s, console);
    case Step::annuity_option: return annuity_option_step(s, console);
    case Step::full_entry: return run_full_entry(s, console);
    case Step::entry_assumptions_screen: return enter_assumptions_screen(s, console, AssumptionsRun::full_entry);
    case Step::entry_assumptions_group: return enter_assumptions_screen(s, console, AssumptionsRun::edit_item);
    case Step::entry_goal_screen: return enter_goal_screen(s, console);
    case Step::entry_benefits_screen: return enter_benefits_screen(s, console);
    case Step::entry_savings_screen: return enter_savings_screen(s, console);
    case Step::entry_h8_screen: return enter_h8_screen(s, console);
    case Step::entry_pension_screen: return enter_pension_screen(s, console);
    case Step::edit_menu: return run_edit_menu(s, console);
    case Step::hand_over_questionnaire:
      return hand_over_to_second_module(s, console, ModuleRequest::questionnaire);
    case Step::hand_over_help:
      return hand_over_to_second_module(s, console, ModuleRequest::help);
    case Step::leave_saving:
      return leave_module(s, console, OnLeaving::save);
    case Step::leave_without_saving:
      return leave_module(s, console, OnLeaving::no_save);
    case Step::exit_to_menu: return exit_to_menu(s, console);
    case Step::start_menu_program: break;
  }
  throw std::logic_error("no activity for this step");
}

namespace {

bool hand_over(Step step) { return step == Step::hand_over_questionnaire || step == Step::hand_over_help; }

KeptBecause kept_because(const FatalFault& fault) {
  switch (fault.kind()) {
    case FaultKind::fault: return KeptBecause::fault;
    case FaultKind::input_past_end: return KeptBecause::input_end;
    case FaultKind::terminal_gone: return KeptBecause::terminal_gone;
    case FaultKind::signal:
      switch (fault.signal_number()) {
        case SIGINT: return KeptBecause::interrupt;
        case SIGQUIT: return KeptBecause::quit;
        case SIGHUP: return KeptBecause::hang_up;
        default: return KeptBecause::terminated;
      }
  }
  throw std::logic_error("unknown kind of fault");
}

// The copy is a safety net: a copy that cannot be written (the disk that
// is full, the folder gone read-only) must not cost the adviser the answer
// just given or hide the fault that ends the run. The copy of the last
// answer stays, and the next answer tries again.
void keep_copy_quietly(Session& s, KeptBecause why) {
  try {
    if (why == KeptBecause::answer)
      note_answer_and_keep_copy(s);
    else
      keep_recovery_copy(s, why);
  } catch (const std::exception&) {
  }
}

// A library call that fails on a file (std::filesystem's, looking for a
// program of the package) is a file fault like any other, with the
// system's reason and the file, not a fault of the program.
Step run_step_with_file_faults(Step step, Session& s, Console& console) {
  try {
    return run_step(step, s, console);
  } catch (const std::filesystem::filesystem_error& fault) {
    throw file_fault(fault.code().value(), fault.path1().filename().string());
  }
}

// After a failed activity the record in memory is the one from before it;
// its figures are worked out again, as after an edit, so that the screen,
// the printouts and a later save all show the same ones.
void work_out_again(Session& s, Console& console) {
  if (demonstration_mode(s)) return;
  run_computation(s, console, ComputingNotice::none);
}

// The reload comes at every answer outside the menu, so its copy is on the
// way of most answers: it reads the record and the control values, and
// changes only those, the module state and the recovery state, never the
// entry answers or the help module's variables, which are left out of its
// copy. Every other step that keeps the work copies the work whole.
bool whole_work_copied(Step step) { return step != Step::resume_start_up; }

// What a reload can change, copied from one to the other either way.
void copy_reloaded_parts(WorkInMemory& to, const WorkInMemory& from) {
  to.current = from.current;
  to.proposed = from.proposed;
  to.client = from.client;
  to.ctl = from.ctl;
  to.state = from.state;
  to.recovery = from.recovery;
}

void take_work(const Session& s, WorkInMemory& work, Step step) {
  if (whole_work_copied(step))
    work = s;
  else
    copy_reloaded_parts(work, s);
}

void put_back_work(Session& s, const WorkInMemory& work, Step step) {
  if (whole_work_copied(step))
    static_cast<WorkInMemory&>(s) = work;
  else
    copy_reloaded_parts(s, work);
}

}  // namespace

void run_module(Session& s, Console& console) {
  Step step = Step::start_module;
  // Until the first module screen nothing was typed: a fault then (even on
  // the way out, for a client the load found marked) ends the run.
  bool started = false;
  // Kept from one step to the next, so that taking the copy reuses its room.
  WorkInMemory before;
  try {
    while (step != Step::start_menu_program) {
      if (step == Step::module_screen || step == Step::module_screen_at_step_4) started = true;
      const StepRow& row = row_of(step);
      const bool keeps_work = started && row.on_fault == OnFault::keeps_work;
      // What the activity changes on its way to the fault (a request code, a
      // mode written to the control file) is put back with the rest.
      if (keeps_work) take_work(s, before, step);
      // The illustration reaches the printer whole or not at all.
      const bool printout = step == Step::print_illustration;
      try {
        if (printout) console.begin_printout();
        if (row.after == AfterStep::answer_taken) before_answer(s);
        const Step next = run_step_with_file_faults(step, s, console);
        // What the activity printed is on paper before the next one starts; a
        // printer fault names the activity that printed.
        console.flush_printer();
        if (printout) console.end_printout();
        // A delete of all data starts the module again: the restart's load
        // is the record's saved set from there on.
        if (row.after == AfterStep::answer_taken && next != Step::start_module)
          keep_copy_quietly(s, KeptBecause::answer);
        step = next;
      } catch (const FatalFault& fault) {
        // Whatever ends the activity, a printout does not stay half-printed.
        const bool taken_back = !printout || console.cancel_printout();
        if (!keeps_work || !fault.is_file_fault()) throw fault.at_if_unplaced(row.name);
        put_back_work(s, before, step);
        // What the failed hand-over wrote of the working copy is no copy of
        // the work: nothing reads it back until a hand-over writes it whole.
        if (hand_over(step)) s.recovery.working_copy_unwritten = true;
        work_out_again(s, console);
        FatalFault shown = taken_back ? fault : fault.with_note(torn_printout_note);
        if (step == Step::leave_saving) shown = shown.with_note(leaving_unsaved_note);
        report_fault_and_go_on(console, shown);
        // Leaving always leaves: the menu program then finds the control
        // file as it was.
        step = step == Step::exit_to_menu ? Step::start_menu_program : Step::module_screen;
      } catch (const std::exception& fault) {
        if (printout) console.cancel_printout();
        // A fault of the program itself ends the run through the same report
        // instead of an abort, with the files as they were last written.
        throw FatalFault(std::string("Internal error: ") + fault.what(), row.name);
      }
    }
  } catch (const FatalFault& fault) {
    // However the run ends, unsaved work is kept for the next start.
    if (started) keep_copy_quietly(s, kept_because(fault));
    throw;
  }
}
