#pragma once

#include <array>

// The retirement questionnaire and every result worked out from it. One
// Column type serves both the CURRENT and the PROPOSED situation; the run's
// record holds one of each (`current.`, `proposed.`) and the client's age.
// Rates are percent as typed (8 means 8 %), ages and years may carry
// fractions, amounts are dollars. All fields start at 0.

// A text field of the economic-assumption file: ten raw bytes, kept exactly
// as read (an empty file gives ten zero bytes) and written back unchanged.
using NoteText = std::array<char, 10>;

struct Column {
  // Economic assumptions F(1)-F(3) and the rates derived from them.
  float before_tax_yield = 0;
  float inflation_rate = 0;
  float tax_bracket = 0;
  float after_tax_rate = 0;
  float ira_after_tax_yield = 0;
  float pension_after_tax_yield = 0;
  // Only the CURRENT column's notes are stored; the module never shows them.
  NoteText note_1{};
  NoteText note_2{};

  // Retirement ages H(2), H(3) and the averaging fields.
  float retirement_age = 0;
  float average_to_age = 0;
  float retirement_age_entered = 0;
  float retirement_age_before_average = 0;
  float years_to_go = 0;

  // Questionnaire items H(3)-H(11), H(5A), D(12A), D(12B).
  float desired_income = 0;               // per month, today's dollars
  float social_security_base = 0;         // per month, today's dollars
  float social_security_increase = 0;     // percent per year
  float social_security = 0;              // per month at retirement
  float other_benefits_base = 0;
  float other_benefits_increase = 0;
  float other_benefits = 0;
  float cash_investments = 0;             // balance now
  float yearly_savings = 0;               // per year
  float ira_balance = 0;
  float ira_yearly_addition = 0;
  float ira_yield = 0;
  float pension_balance = 0;
  float pension_yearly_contribution = 0;
  float pension_yield = 0;
  float sale_of_assets = 0;               // net proceeds at retirement

  // Results of the computation.
  float monthly_income = 0;
  float future_monthly_income = 0;
  float cash_additions_value = 0;
  float ira_additions_value = 0;
  float pension_additions_value = 0;
  float cash_balance_at_retirement = 0;
  float ira_balance_at_retirement = 0;
  float pension_balance_at_retirement = 0;
  float cash_monthly_earnings = 0;
  float ira_monthly_earnings = 0;
  float pension_monthly_earnings = 0;
  float total_future_income = 0;
  float monthly_shortfall = 0;
  float yearly_shortfall = 0;
  float capital_needed = 0;
  float lump_sum_now = 0;
  float yearly_deposit = 0;

  // Annuity option: only the PROPOSED column's amount is used and stored.
  float annuity_amount = 0;
};

// A stored current age of 99 marks a client whose data must not be worked
// with: loading leaves the module, saving stops after the first three files.
// No real age is above the one before it.
inline constexpr float age_marker = 99;

struct Client {
  float current_age = 0;  // age_marker is not an age
  float age_input = 0;    // the last answer at H(1)
};
