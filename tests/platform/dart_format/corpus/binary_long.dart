var total = firstValueInTheSum + secondValueInTheSum + thirdValueInTheSum + fourthValue;
