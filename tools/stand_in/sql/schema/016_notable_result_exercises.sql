-- A notable result or a strength badge may name the exercise it stands for: its title, result,
-- age and the badge's related-exercise row are then the owner's best set of that exercise, in
-- the language asked for, instead of the stored texts.
ALTER TABLE notable_results ADD COLUMN exercise TEXT;
ALTER TABLE strength_badges ADD COLUMN exercise TEXT;
