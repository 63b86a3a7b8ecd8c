#include "menu/blue_diamond.h"

#include "platform/game_object.h"

void BlueDiamond::Hide() { gameObject()->SetActive(false); }
