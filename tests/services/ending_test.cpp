/*
 * Checks the state machine that decides how a run pauses, prompts and ends. Ending::next is called
 * with a state, an event and a requested status and yields the following state, so each rule is
 * one row of the table and no row depends on another. The parameterised test turns every row into
 * a case of its own.
 */
#include "machine/ending/ending.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zuduzoze {
namespace {

using Phase = Ending::Phase;
using Event = Ending::Event;
using State = Ending::State;

// requestedStatus matters to the rows with an endRequest; the other rows pass 0.
struct Transition {
    std::string name;
    State from;
    Event event;
    int requestedStatus;
    State to;
};

// Phase, exit status and a flag that is set in the end reached by finish. These states must stand
// above the table, whose initialiser copies them.
const State running{Phase::running, 0, false};
const State paused{Phase::paused, 0, false};
const State breakPrompt{Phase::prompting, 0, false};
// Differs from the break prompt in its status alone. The status is fixed on entering the prompt,
// so a later close with status 0 still ends with 1.
const State fatalPrompt{Phase::prompting, 1, false};

const std::vector<Transition> transitions = {
    {"pause_stops_a_run", running, Event::pause, 0, paused},
    {"pause_again_resumes", paused, Event::pause, 0, running},
    {"a_key_resumes", paused, Event::resume, 0, running},
    {"break_prompts_with_zero", running, Event::breakOff, 0, breakPrompt},
    {"break_during_pause_prompts", paused, Event::breakOff, 0, breakPrompt},
    {"fatal_prompts_with_one", running, Event::fatal, 0, fatalPrompt},
    {"a_close_ends_at_once", running, Event::endRequest, 0, {Phase::ended, 0, false}},
    {"a_close_ends_a_pause", paused, Event::endRequest, 0, {Phase::ended, 0, false}},
    {"a_requested_status_is_kept", running, Event::endRequest, 3, {Phase::ended, 3, false}},
    {"a_prompt_keeps_its_status_on_close",
     fatalPrompt,
     Event::endRequest,
     0,
     {Phase::ended, 1, false}},
    {"an_answer_ends_the_prompt", fatalPrompt, Event::answered, 0, {Phase::ended, 1, false}},
    {"a_break_answers_the_prompt", breakPrompt, Event::breakOff, 0, {Phase::ended, 0, false}},
    {"a_pause_cannot_interrupt_a_prompt", fatalPrompt, Event::pause, 0, fatalPrompt},
    {"the_program_finishing_holds_its_last_words",
     running,
     Event::finish,
     0,
     {Phase::ended, 0, true}},
    {"nothing_leaves_the_end",
     {Phase::ended, 0, true},
     Event::breakOff,
     0,
     {Phase::ended, 0, true}},
};

class EndingTransitions : public ::testing::TestWithParam<Transition> {};

TEST_P(EndingTransitions, LeadWhereThePauseBreakAndEndRulesSay) {
    const Transition& t = GetParam();
    EXPECT_EQ(Ending::next(t.from, t.event, t.requestedStatus), t.to);
}

// GoogleTest builds each case's name from the row's name, so the names must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(Table, EndingTransitions, ::testing::ValuesIn(transitions),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zuduzoze
