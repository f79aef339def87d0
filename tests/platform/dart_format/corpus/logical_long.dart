bool f(a, b, c) => aVeryLongConditionName && anotherVeryLongConditionName || yetAnotherLongCondition;
