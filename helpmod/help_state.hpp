#pragma once

#include "data/control_values.hpp"

// The help module's own variables. It shares no memory with the main module:
// it learns its task from OPNS.CTR and its figures from the working-copy
// files, and keeps these values from one call to the next for the whole run.

// The CURRENT values the questionnaire with current data noted prints.
struct QuestionnaireValues {
  float before_tax_yield = 0;
  float inflation_rate = 0;
  float tax_bracket = 0;
  float current_age = 0;
  float retirement_age = 0;
  float desired_income = 0;
  float average_to_age = 0;
  float social_security_base = 0;
  float social_security_increase = 0;
  float other_benefits_base = 0;
  float other_benefits_increase = 0;
  float cash_investments = 0;
  float yearly_savings = 0;
  float ira_balance = 0;
  float ira_yearly_addition = 0;
  float ira_yield = 0;
  float pension_balance = 0;
  float pension_yearly_contribution = 0;
  float pension_yield = 0;
  float sale_of_assets = 0;
};

// The answers of the three help/training menus.
struct HelpMenuAnswers {
  float help_menu = 0;
  float options_explanation_menu = 0;
  float edit_explanation_menu = 0;
};

struct HelpModuleState {
  ControlValues ctl;  // its own copy, read afresh at every call
  HelpMenuAnswers answers;
  QuestionnaireValues questionnaire;
};
