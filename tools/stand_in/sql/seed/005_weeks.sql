-- Week 7 of the athlete: four workouts, some sets done, one exercise added to the plan and one
-- removed from it. The coach has a week of their own and no planning data; the friend has a
-- plan but no week yet (a first week is proposed); the stranger has neither.
INSERT INTO week_users (user_id, data_rev, planning_exercises, first_week_draft) VALUES
  (1, 12, '{"bench_press":{"name":"bench_press","capt":"Bench press","group":"push","reps":[6,10],"steps":[40,50,60,62.5,65,70,80]},
            "squat":{"name":"squat","capt":"Squat","group":"legs","reps":[5,8],"steps":[60,80,100,110,120]},
            "pull_up":{"name":"pull_up","capt":"Pull-up","group":"pull","reps":[6,12],"steps":[0,5,10],"own_weight":true},
            "row":{"name":"row","capt":"Barbell row","group":"pull","reps":[8,12],"steps":[40,50,60,70]},
            "dip":{"name":"dip","capt":"Dip","group":"push","reps":[8,15],"steps":[0,5,10],"own_weight":true},
            "curl":{"name":"curl","capt":"Curl","group":"pull","reps":[10,15],"steps":[10,12.5,15]}}', NULL),
  (2, 3, '{}', NULL),
  (3, 1, '{}', '{"week_code":"2026-W11","week_no":1,"rir_shift":0,"trainings":[{"caption":"Full body","exercises":[{"name":"squat","target_rep":8,"target_weight":60,"sets":[{"rep":0,"weight":0},{"rep":0,"weight":0}]}]}]}');

INSERT INTO weeks (id, user_id, week_code, week_no, is_current, week_json, structure_rev) VALUES
  (1, 1, '2026-W07', 7, 1,
   '{"week_code":"2026-W07","week_no":7,"rir_shift":1,"body_weight":80,"strength_scale_pct":100,"trainings":[
     {"caption":"Push","exercises":[
       {"name":"bench_press","plan_item_id":"p-bench","target_rep":8,"target_weight":62.5,"prev_rep":9,"prev_weight":60},
       {"name":"dip","plan_item_id":"p-dip","target_rep":10,"target_weight":0,"prev_rep":10,"prev_weight":0,"plan_status":2}]},
     {"caption":"Legs","exercises":[
       {"name":"squat","plan_item_id":"p-squat","target_rep":6,"target_weight":100,"prev_rep":6,"prev_weight":100}]},
     {"caption":"Pull","exercises":[
       {"name":"pull_up","plan_item_id":"p-pull","target_rep":8,"target_weight":5,"prev_rep":8,"prev_weight":0},
       {"name":"curl","plan_item_id":"p-curl","target_rep":12,"target_weight":12.5,"plan_status":1,"pending_plan_change":1}]},
     {"caption":"Back","exercises":[
       {"name":"row","plan_item_id":"p-row","target_rep":10,"target_weight":60,"prev_rep":10,"prev_weight":60}]}]}', 0),
  (2, 2, '2026-W10', 10, 1,
   '{"week_code":"2026-W10","week_no":10,"rir_shift":0,"trainings":[{"caption":"Conditioning","exercises":[
     {"name":"squat","target_rep":5,"target_weight":80}]}]}', 0);

INSERT INTO week_sets (week_id, training_index, exercise_index, set_index, rep, weight, cheat_rep, dropset, rir) VALUES
  (1, 0, 0, 0, 8, 62.5, 0, 0, NULL),
  (1, 0, 0, 1, 7, 62.5, 1, 0, NULL),
  (1, 0, 0, 2, 0, 0, 0, 0, NULL),
  (1, 0, 1, 0, 0, 0, 0, 0, NULL),
  (1, 0, 1, 1, 0, 0, 0, 0, NULL),
  (1, 1, 0, 0, 6, 100, 0, 0, 2),
  (1, 1, 0, 1, 0, 0, 0, 0, NULL),
  (1, 1, 0, 2, 0, 0, 0, 0, NULL),
  (1, 2, 0, 0, 0, 0, 0, 0, NULL),
  (1, 2, 0, 1, 0, 0, 0, 0, NULL),
  (1, 2, 1, 0, 0, 0, 0, 0, NULL),
  (1, 2, 1, 1, 0, 0, 0, 0, NULL),
  (1, 3, 0, 0, 0, 0, 0, 0, NULL),
  (1, 3, 0, 1, 0, 0, 0, 0, NULL),
  (2, 0, 0, 0, 5, 80, 0, 0, NULL),
  (2, 0, 0, 1, 0, 0, 0, 0, NULL);
