var l = [...a, if (b) 1 else 2, ...?c];
