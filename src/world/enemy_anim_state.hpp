#pragma once
// The enemies' animation states: the values of the animator's integer parameter "State".
enum class EnemyAnimState : int { Idle = 0, Ready = 1, Walk = 2, Run = 3, Jump = 4, Climb = 5, Death = 9 };
