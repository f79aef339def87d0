class KorvaneClass {
  String? id;
  String? object;
  int? amount;
  int? amountRefunded;
  bool? captured;
  String? currency;
  KorvaneClassMetadata? metadata;
  KorvaneClassOutcome? outcome;
  KorvaneClassRefunds? refunds;
  KorvaneClassSource? source;

  KorvaneClass({
    this.id,
    this.object,
    this.amount,
    this.amountRefunded,
    this.captured,
    this.currency,
    this.metadata,
    this.outcome,
    this.refunds,
    this.source,
  });

  KorvaneClass.fromJson(Map<String, dynamic> json) {
    id = json['id']?.toString();
    object = json['object']?.toString();
    amount = json['amount'];
    amountRefunded = json['amount_refunded'];
    captured = json['captured'];
    currency = json['currency']?.toString();
    metadata = json['metadata'] != null
        ? KorvaneClassMetadata.fromJson(json['metadata'])
        : null;
    outcome = json['outcome'] != null
        ? KorvaneClassOutcome.fromJson(json['outcome'])
        : null;
    refunds = json['refunds'] != null
        ? KorvaneClassRefunds.fromJson(json['refunds'])
        : null;
    source = json['source'] != null
        ? KorvaneClassSource.fromJson(json['source'])
        : null;
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'object': object,
      'amount': amount,
      'amount_refunded': amountRefunded,
      'captured': captured,
      'currency': currency,
      'metadata': metadata?.toJson(),
      'outcome': outcome?.toJson(),
      'refunds': refunds?.toJson(),
      'source': source?.toJson(),
    };
  }
}

class KorvaneClassMetadata {
  KorvaneClassMetadata();

  KorvaneClassMetadata.fromJson(Map<String, dynamic> json) {}

  Map<String, dynamic> toJson() {
    return {};
  }
}

class KorvaneClassOutcome {
  String? networkStatus;
  String? riskLevel;
  int? riskScore;
  String? sellerMessage;
  String? type;

  KorvaneClassOutcome({
    this.networkStatus,
    this.riskLevel,
    this.riskScore,
    this.sellerMessage,
    this.type,
  });

  KorvaneClassOutcome.fromJson(Map<String, dynamic> json) {
    networkStatus = json['network_status']?.toString();
    riskLevel = json['risk_level']?.toString();
    riskScore = json['risk_score'];
    sellerMessage = json['seller_message']?.toString();
    type = json['type']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'network_status': networkStatus,
      'risk_level': riskLevel,
      'risk_score': riskScore,
      'seller_message': sellerMessage,
      'type': type,
    };
  }
}

class KorvaneClassRefunds {
  String? object;
  List<dynamic>? data;
  bool? hasMore;
  int? totalCount;
  String? url;

  KorvaneClassRefunds({
    this.object,
    this.data,
    this.hasMore,
    this.totalCount,
    this.url,
  });

  KorvaneClassRefunds.fromJson(Map<String, dynamic> json) {
    object = json['object']?.toString();
    if (json['data'] != null) {
      data = json['data'] as List;
    }
    hasMore = json['has_more'];
    totalCount = json['total_count'];
    url = json['url']?.toString();
  }

  Map<String, dynamic> toJson() {
    return {
      'object': object,
      'data': data,
      'has_more': hasMore,
      'total_count': totalCount,
      'url': url,
    };
  }
}

class KorvaneClassSource {
  String? id;
  String? brand;
  int? expMonth;
  int? expYear;
  String? last4;
  dynamic addressZip;

  KorvaneClassSource({
    this.id,
    this.brand,
    this.expMonth,
    this.expYear,
    this.last4,
    this.addressZip,
  });

  KorvaneClassSource.fromJson(Map<String, dynamic> json) {
    id = json['id']?.toString();
    brand = json['brand']?.toString();
    expMonth = json['exp_month'];
    expYear = json['exp_year'];
    last4 = json['last4']?.toString();
    addressZip = json['address_zip'];
  }

  Map<String, dynamic> toJson() {
    return {
      'id': id,
      'brand': brand,
      'exp_month': expMonth,
      'exp_year': expYear,
      'last4': last4,
      'address_zip': addressZip,
    };
  }
}
