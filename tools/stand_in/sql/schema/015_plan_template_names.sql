-- Each ready template's name in the web catalogs (`plan_template`), so that it is offered in the
-- caller's language; the stored caption stays for a template the catalogs do not name.
ALTER TABLE plan_templates ADD COLUMN name_key TEXT;
UPDATE plan_templates SET name_key = 'fullbody_3d' WHERE template_key = 'full_body_3';
UPDATE plan_templates SET name_key = 'upper_lower_4d' WHERE template_key = 'upper_lower_4';
